/*
 * Provokes the message shown when the desktop cannot open the manual and takes its picture over
 * the main window. A script named xdg-open that always fails is put in a temporary directory,
 * which leads the PATH while ApriManuale runs. The failure comes back through the event loop and
 * is caught by a message recorder, so the code waits for it before drawing.
 */
#include "ui/screenshots/schermate_manuale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/model.h"
#include "core/platform/messages.h"
#include "ui/main/manuale.h"
#include "ui/widgets/messaggi_qt.h"

namespace vantora::ui {

void SchermateManuale(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva) {
    // The built manual beside the programs, and a desktop with no program
    // for PDF files: an opener first on the PATH that says so and exits 3.
    const QString cartella = QStringLiteral(VANTORA_CARTELLA_BIN);
    // Without the manual there would be a different failure to picture, so the check comes before
    // anything is changed.
    if (!QFile::exists(QString::fromStdString(PercorsoManuale(cartella.toStdString())))) {
        std::fprintf(stderr, "no manual in %s: no picture of its message\n", qPrintable(cartella));
        return;
    }
    QTemporaryDir bin;
    QFile apritore(bin.path() + QStringLiteral("/xdg-open"));
    if (!bin.isValid() || !apritore.open(QIODevice::WriteOnly)) return;
    apritore.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    apritore.close();
    // The script must be closed and executable before it is started: Linux refuses to run a file
    // still open for writing.
    apritore.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    const Integer lingua = Mod.LinguaInglese;
    for (Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        RegistroMessaggi registro;
        InterfacciaMessaggi& prima = Messaggi();
        ImpostaMessaggi(&registro);
        // The temporary directory goes first so that its xdg-open is found before an installed
        // one; the rest of the PATH stays usable.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        ApriDocumentoDesktop desktop;
        ApriManuale(cartella.toStdString(), desktop);
        // Restored at once, so the search for xdg-open has to take place inside ApriManuale. Only
        // its outcome may arrive later.
        qputenv("PATH", path);
        // Waits at most 10 seconds for the first message, handling events in slices of up to 50
        // ms. The opener object lives to the end of the pass, so it is still there when the
        // outcome arrives.
        QElapsedTimer tempo;
        tempo.start();
        while (registro.messaggi.empty() && tempo.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        ImpostaMessaggi(&prima);
        if (registro.messaggi.empty()) {
            std::fprintf(stderr, "the manual's opener told nothing\n");
            continue;
        }
        // The box centred over the main window, as the program shows it.
        QPixmap immagine = principale->grab();
        std::unique_ptr<QMessageBox> messaggio = widgets::MessaggiQt::CreaFinestra(registro.messaggi.front(), principale);
        messaggio->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        const QPixmap finestra = messaggio->grab();
        QPainter p(&immagine);
        // A 400 by 200 box over a 1000 by 700 window is drawn at (300, 250).
        p.drawPixmap((immagine.width() - finestra.width()) / 2, (immagine.height() - finestra.height()) / 2, finestra);
        p.end();
        messaggio->hide();
        // The callback takes a widget, so the composed picture is shown through a label of its
        // size.
        QLabel quadro;
        quadro.setPixmap(immagine);
        quadro.resize(immagine.size());
        salva(&quadro, inglese != 0 ? QStringLiteral("manuale-non-aperto-en") : QStringLiteral("manuale-non-aperto"));
    }
    Mod.LinguaInglese = lingua;
}

}  // namespace vantora::ui
