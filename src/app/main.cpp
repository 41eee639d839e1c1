/*
 * Starts the editor: reads the command line, shows the main window, then opens the ROM named
 * there, if one is, and enters the event loop.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSettings>

#include "app/entry_list.h"
#include "app/frm_main.h"
#include "app/qt_dialogs.h"
#include "app/timing_log.h"

int main(int argc, char* argv[]) {
    // Runs from before QApplication is made, so the time logged includes Qt's own start.
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    // Both names must be set before the QSettings below is made, which finds its store by them.
    QApplication::setApplicationName(QStringLiteral("marrowfen-text-edit"));
    QApplication::setOrganizationName(QStringLiteral("marrowfen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the dialogue script of a ROM image."));
    parser.addHelpOption();
    const QCommandLineOption row(QStringLiteral("row"),
                                 QStringLiteral("Select entry <number> of the ROM at start."),
                                 QStringLiteral("number"));
    parser.addOption(row);
    parser.addPositionalArgument(QStringLiteral("rom"), QStringLiteral("The ROM to open."),
                                 QStringLiteral("[rom]"));
    // Ends the program itself on --help or an unknown option.
    parser.process(app);

    // Declared before the window, so that they outlive it.
    mf::app::QtDialogs dialogs;
    QSettings settings;
    mf::app::frmMain window(dialogs, settings);
    QObject::connect(window.lvText, &mf::app::EntryList::rowsPainted, [&started] {
        qCDebug(mf::app::lcTiming, "start to the first paint of the list: %.1f ms",
                static_cast<double>(started.nsecsElapsed()) / 1e6);
    });
    window.show();
    if (const QStringList roms = parser.positionalArguments(); !roms.isEmpty()) {
        // A row is shown only once the ROM has opened; toInt() makes 0 of text that is no number.
        if (window.openRomFile(roms.constFirst()) && parser.isSet(row)) {
            window.showEntry(parser.value(row).toInt());
        }
    }
    return app.exec();
}
