#include <QApplication>
#include <QCommandLineParser>

#include "app/frm_main.h"
#include "app/qt_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marrowfen-text-edit"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the dialogue script of a ROM image."));
    parser.addHelpOption();
    const QCommandLineOption row(QStringLiteral("row"),
                                 QStringLiteral("Select entry <number> of the ROM at start."),
                                 QStringLiteral("number"));
    parser.addOption(row);
    parser.addPositionalArgument(QStringLiteral("rom"), QStringLiteral("The ROM to open."),
                                 QStringLiteral("[rom]"));
    parser.process(app);

    mf::app::QtDialogs dialogs;
    mf::app::frmMain window(dialogs);
    window.show();
    if (const QStringList roms = parser.positionalArguments(); !roms.isEmpty()) {
        if (window.openRomFile(roms.constFirst()) && parser.isSet(row)) {
            window.showEntry(parser.value(row).toInt());
        }
    }
    return app.exec();
}
