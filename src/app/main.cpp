#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/frm_main.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "rom/demo_rom.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marrowfen-text-edit"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the dialogue script of a ROM image."));
    parser.addHelpOption();
    const QCommandLineOption makeDemo(
        QStringLiteral("make-demo"),
        QStringLiteral("Write a demo ROM image with invented dialogue to <path> and exit."),
        QStringLiteral("path"));
    parser.addOption(makeDemo);
    parser.addPositionalArgument(QStringLiteral("rom"), QStringLiteral("The ROM to open."),
                                 QStringLiteral("[rom]"));
    parser.process(app);

    if (parser.isSet(makeDemo)) {
        const auto written = mf::write_demo_rom(mf::app::to_file_name(parser.value(makeDemo)));
        if (!written) {
            std::fprintf(stderr, "marrowfen-text-edit: %s\n", written.error().message.c_str());
            return 1;
        }
        return 0;
    }

    mf::app::QtDialogs dialogs;
    mf::app::frmMain window(dialogs);
    window.show();
    if (const QStringList roms = parser.positionalArguments(); !roms.isEmpty()) {
        window.openRomFile(roms.constFirst());
    }
    return app.exec();
}
