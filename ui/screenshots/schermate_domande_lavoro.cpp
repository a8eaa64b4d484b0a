/*
 * Takes pictures of the message boxes raised before a loaded job is replaced and before a damaged
 * archive is written over. A recorder takes the place of the program's message interface and
 * answers Cancel, so the real open and save code runs without a user; the recorded messages are
 * then rebuilt as real boxes and handed to the callback. Language, message interface and file
 * chooser are global, so they are put back after use. The job in memory is not: the damaged
 * archive is loaded over it.
 */
#include "ui/screenshots/schermate_domande_lavoro.h"

#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <memory>
#include <string>

#include "app/lavoro.h"
#include "app/salva_archivio.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "ui/widgets/attendi.h"
#include "ui/widgets/messaggi_qt.h"

namespace vantora::ui {
namespace {

using widgets::Attendi;
using widgets::MessaggiQt;

// Gives an empty array when the file cannot be opened, so a file that has gone missing also fails
// the comparison with the archive below.
QByteArray Contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

void SchermateDomandeLavoro(QWidget* principale, const QString& cartella,
                            const std::function<void(QWidget*, const QString&)>& salva) {
    InterfacciaMessaggi& prima = Messaggi();
    SceltaFile* sceltaPrima = &SceltaInUso();
    const Integer lingua = Mod.LinguaInglese;
    const auto mostra = [&](const Messaggio& m, const QString& nome) {
        std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(m, principale);
        box->show();
        Attendi(200);
        salva(box.get(), nome);
        box->hide();
    };

    // "Apri" over the loaded job, answered Cancel.
    for (const Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        RegistroMessaggi registro;
        registro.risposta = Risposta::Annulla;
        ImpostaMessaggi(&registro);
        DialogoSalvaProgetto dialogo;
        const bool apre = PrimaDiAprire(dialogo);
        // The recorder dies with this pass, so the program's own interface goes back before that;
        // the recorded messages are still there to be drawn.
        ImpostaMessaggi(&prima);
        if (apre || registro.messaggi.size() != 1) std::fprintf(stderr, "the question before Apri was not asked alone\n");
        for (const Messaggio& m : registro.messaggi)
            mostra(m, inglese != 0 ? QStringLiteral("domanda-apri-en") : QStringLiteral("domanda-apri"));
    }

    // The job's own archive with a line of its results damaged, opened and
    // then saved with "Salva", answered Cancel: the file stays as it was.
    std::string archivio;
    // The loop above ended with the language set to English, so the early exits from here on have
    // to restore it themselves.
    if (!ComponiArchivio(archivio).ok) {
        Mod.LinguaInglese = lingua;
        return;
    }
    const std::string marca = "FLAG RISULTATI ELABORAZIONE Inizio\r\n";
    std::size_t p = archivio.find(marca);
    // The first step only passes the marker's own line end, so 40 steps leave p at the start of
    // the 40th line after the marker.
    for (int i = 0; i < 40 && p != std::string::npos; ++i) p = archivio.find("\r\n", p) + 2;
    if (p == std::string::npos || p < 2) {
        Mod.LinguaInglese = lingua;
        return;
    }
    const std::size_t fine = archivio.find("\r\n", p);
    // Only the text between p and its line end gives way to abc. The CR LF stays, so the number of
    // lines does not change.
    archivio = archivio.substr(0, p) + "abc" + archivio.substr(fine);
    for (const Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        const QString percorso = cartella + (inglese != 0 ? QStringLiteral("/Damaged.vtr") : QStringLiteral("/Danneggiato.vtr"));
        QFile file(percorso);
        // In this pass only the language has been changed so far, and that is restored after the
        // loop.
        if (!file.open(QIODevice::WriteOnly)) continue;
        file.write(archivio.data(), static_cast<qint64>(archivio.size()));
        // Closed before the load, so that the buffered bytes are in the file when the archive is
        // read.
        file.close();

        RegistroMessaggi registro;
        registro.risposta = Risposta::Annulla;
        ImpostaMessaggi(&registro);
        SceltaFileScritta scelta;
        scelta.risposte = {percorso.toStdString()};
        ImpostaSceltaFile(&scelta);
        (void)CaricaLavoro(VistaLavoro{});
        DialogoSalvaProgetto dialogo;
        const EsitoSalvataggio esito = SalvaLavoro(0, dialogo);
        ImpostaSceltaFile(sceltaPrima);
        ImpostaMessaggi(&prima);

        const QString suffisso = inglese != 0 ? QStringLiteral("-en") : QString();
        // Cancel has to be reported as the outcome and also leave the file equal, byte for byte,
        // to the damaged text written above.
        if (esito != EsitoSalvataggio::Annullato || Contenuto(percorso) != QByteArray::fromStdString(archivio))
            std::fprintf(stderr, "the damaged archive was written: %s\n", qPrintable(percorso));
        // Two messages are needed so that front, from the reading, and back, the question before
        // the save, are not the same one.
        if (registro.messaggi.size() >= 2 && registro.messaggi.back().pulsanti == Pulsanti::SiNoAnnulla) {
            mostra(registro.messaggi.front(), QStringLiteral("apri-archivio-danneggiato") + suffisso);
            mostra(registro.messaggi.back(), QStringLiteral("domanda-salva-danneggiato") + suffisso);
        } else {
            std::fprintf(stderr, "the question before the save over the damaged archive was not asked\n");
        }
        QFile::remove(percorso);
    }
    Mod.LinguaInglese = lingua;
}

}  // namespace vantora::ui
