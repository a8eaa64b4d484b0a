#include "ui/screenshots/schermate_relazione.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "report/relazione.h"
#include "ui/widgets/attendi.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/rich_text.h"
#include "ui/report/frm_relazione.h"

namespace vantora::ui {

using widgets::Attendi;
using widgets::CasellaTestoRTF;

namespace {

// Scrolls the report to the first paragraph that holds `testo`.
void VaiA(CasellaTestoRTF* box, const QString& testo) {
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        if (b.text().contains(testo)) {
            QTextCursor c(b);
            box->setTextCursor(c);
            box->verticalScrollBar()->setValue(static_cast<int>(box->document()->documentLayout()->blockBoundingRect(b).top()));
            return;
        }
}

}  // namespace

void SchermateRelazione(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva,
                        const QString& cartella) {
    // The templates of the installed program, when the pictures are taken by
    // a tool that runs from another folder.
    const std::string programma = CartellaProgramma();
    if (qEnvironmentVariableIsSet("VANTORA_CARTELLA_PROGRAMMA"))
        ImpostaCartellaProgramma(qEnvironmentVariable("VANTORA_CARTELLA_PROGRAMMA").toStdString());
    const Integer lingua = Mod.LinguaInglese;
    const Integer avanzati = StatoFinestra().ComandiAvanzati;
    for (Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        FrmOpzRel f(principale);
        f.show();
        Attendi(300);
        salva(&f, inglese != 0 ? QStringLiteral("relazione-opzioni-en") : QStringLiteral("relazione-opzioni-it"));
        f.Check3->setChecked(true);
        Attendi(100);
        salva(&f, inglese != 0 ? QStringLiteral("relazione-opzioni-soglia-en") : QStringLiteral("relazione-opzioni-soglia-it"));
        f.reject();
    }

    // Both reports in Italian as the report buttons produce them with the
    // options in force; the deep one with the advanced commands on and saved
    // through its own Save button, for the byte comparison with the
    // command-line report.
    for (Integer tipo : {0, 1}) {
        Mod.LinguaInglese = lingua;
        OpzioniRelazione o = OpzioniRelazioneCorrenti();
        o.Inglese = 0;
        if (!PremiPulsanteRelazione(o, tipo, Messaggi())) continue;
        StatoFinestra().ComandiAvanzati = tipo;
        FrmRTF r(principale);
        r.show();
        Attendi(400);
        const QString nome = tipo != 0 ? QStringLiteral("relazione-profonde") : QStringLiteral("relazione-superficiali");
        salva(&r, nome);
        VaiA(r.RichTextBox1, tipo != 0 ? QStringLiteral("PORTANZA VERTICALE") : QStringLiteral("PORTANZA"));
        Attendi(200);
        salva(&r, nome + QStringLiteral("-tabelle"));
        if (tipo != 0) {
            VaiA(r.RichTextBox1, QStringLiteral("PORTANZA ORIZZONTALE"));
            Attendi(200);
            salva(&r, nome + QStringLiteral("-orizzontale"));
            SceltaFileScritta scelta;
            scelta.risposte.push_back((cartella + QStringLiteral("/relazione-finestra-pro-it.rtf")).toStdString());
            SceltaFile* prima = &SceltaInUso();
            ImpostaSceltaFile(&scelta);
            r.Salva();
            ImpostaSceltaFile(prima);
        }
        r.close();
    }
    // The shallow report as the report button writes it with the options in
    // force, in the program's language: the manual's picture.
    Mod.LinguaInglese = lingua;
    StatoFinestra().ComandiAvanzati = avanzati;
    if (PremiPulsanteRelazione(OpzioniRelazioneCorrenti(), 0, Messaggi())) {
        FrmRTF r(principale);
        r.show();
        Attendi(400);
        salva(&r, lingua != 0 ? QStringLiteral("relazione-superficiali-en") : QStringLiteral("relazione-superficiali-it"));
        r.close();
    }
    ImpostaCartellaProgramma(programma);
}

}  // namespace vantora::ui
