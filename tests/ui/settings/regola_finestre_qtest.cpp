// One rule for every window that edits the job, checked on the example job
// with every result flagged done:
// - Annulla and the close box leave the job byte for byte as it was (the
//   project archive composed before and after is the same), also after a
//   change in the boxes and after a default or reload button;
// - OK with nothing touched leaves the job as it was: no flag cleared, no
//   warning;
// - OK after a change clears exactly the result families that read what
//   changed, with one warning naming them, and leaves the others done.
//
// To add a window, add a row to Finestre() below: its name, how it opens
// (shown, not modal), a change in its boxes and the families that change
// clears with the start of its warning, its default or reload button if it
// has one, and how its OK and its Annulla are pressed (nullptr: the window
// has only its close box). Every test of this file then runs on it.
#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/run_calculation.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "piles/sections/pile_sections.h"
#include "present/settings/modifica_lavoro.h"
#include "present/window/stato_finestra.h"
#include "tests/support/lavoro_esempio.h"
#include "tests/support/qtest_main_interfaccia.h"
#include "ui/settings/frm_caratt_pali.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/settings/vantora_form2.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

using F = Famiglia;

// One window that edits the job.
struct Finestra {
    const char* nome;
    // Opens the window on the job as it stands.
    std::function<QDialog*()> apri;
    // A change in its boxes that a calculation reads.
    std::function<void(QDialog*)> modifica;
    // The families that change clears, and its warning.
    Famiglie annullate;
    const char* avviso;
    // Its default or reload button answered Yes (nullptr: none).
    std::function<void(QDialog*)> ricarica;
    // Its OK, and its Annulla (nullptr: the close box only).
    std::function<void(QDialog*)> ok;
    std::function<void(QDialog*)> annulla;
};

template <typename T>
T* Come(QDialog* d) {
    return qobject_cast<T*>(d);
}

const std::vector<Finestra>& Finestre() {
    static const std::vector<Finestra> finestre = {
        {"shallow settings",
         [] {
             auto* f = new VantoraForm2;
             f->show();
             return f;
         },
         [](QDialog* d) { Come<VantoraForm2>(d)->Text1[0]->setText(QStringLiteral("9")); },
         {F::PortanzaSup, F::WinklerSup},
         "La variazione delle impostazioni delle fondazioni superficiali comporta l'annullamento dei calcoli di "
         "portanza delle fondazioni superficiali e delle costanti di Winkler delle fondazioni superficiali eseguiti",
         [](QDialog* d) { Come<VantoraForm2>(d)->Command4[1]->click(); },
         [](QDialog* d) { Come<VantoraForm2>(d)->Command1->click(); },
         [](QDialog* d) { Come<VantoraForm2>(d)->Command3->click(); }},
        {"pile settings",
         [] {
             auto* f = new FrmSetProfonde;
             f->show();
             return f;
         },
         [](QDialog* d) {
             auto* f = Come<FrmSetProfonde>(d);
             f->Option4[Imp.MetodoPuntaPali == 2 ? 5 : 2]->click();
             // The user's delta too, which no run reads.
             f->Check2->setChecked(true);
             f->Text3->setText(QStringLiteral("25"));
             QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(f->Text3, &uscita);
         },
         {F::PortanzaPali, F::CedimentiPali, F::WinklerPali},
         "La variazione delle impostazioni delle fondazioni profonde comporta l'annullamento dei calcoli di portanza "
         "e cedimenti dei pali e delle costanti di Winkler dei pali eseguiti",
         [](QDialog* d) { Come<FrmSetProfonde>(d)->PremiCommand2(1); },
         [](QDialog* d) { Come<FrmSetProfonde>(d)->Command1[0]->click(); },
         [](QDialog* d) { Come<FrmSetProfonde>(d)->Command1[2]->click(); }},
        {"combination choice",
         [] {
             FrmComb::Mostra(nullptr);
             return static_cast<QDialog*>(FrmComb::Aperta());
         },
         [](QDialog* d) {
             // The settlement check drops its first combination type in use.
             auto* f = Come<FrmComb>(d);
             for (QCheckBox* c : f->Check2)
                 if (c->isChecked()) {
                     c->setChecked(false);
                     break;
                 }
         },
         {F::CedimentiSup, F::CedimentiPali},
         "La variazione delle combinazioni di calcolo selezionate comporta l'annullamento dei calcoli sui cedimenti "
         "eseguiti",
         [](QDialog* d) { Come<FrmComb>(d)->Command1->click(); },
         [](QDialog* d) { Come<FrmComb>(d)->Command3->click(); },
         [](QDialog* d) { Come<FrmComb>(d)->Command4->click(); }},
        {"pile characteristics",
         [] {
             auto* f = new FrmCarattPali;
             f->show();
             return f;
         },
         [](QDialog* d) {
             auto* f = Come<FrmCarattPali>(d);
             f->ClickGriglia(1);
             f->Text[3]->setText(f->Text[3]->text() == QStringLiteral("12") ? QStringLiteral("10")
                                                                            : QStringLiteral("12"));
             f->Command1[2]->click();
         },
         {F::PortanzaPali, F::CedimentiPali},
         "La variazione delle armature e dei materiali dei pali comporta l'annullamento dei calcoli di portanza e "
         "cedimenti dei pali eseguiti",
         nullptr,
         [](QDialog* d) { Come<FrmCarattPali>(d)->Command1[0]->click(); },
         nullptr},
    };
    return finestre;
}

const Finestra& FinestraDi(const QString& nome) {
    for (const Finestra& f : Finestre())
        if (nome == QLatin1String(f.nome)) return f;
    qFatal("unknown window");
}

std::array<Long, 6> Flag() {
    return {Mod.FlagPortanzaSup, Mod.FlagCedimentiSup, Mod.FlagWinklerSup,
            Mod.FlagPortanzaPali, Mod.FlagCedimentiPali, Mod.FlagWinklerPali};
}

}  // namespace

class RegolaFinestre : public QObject {
    Q_OBJECT

    RegistroMessaggi messaggi_;

    // The example job with the pile sections in use, after the runs (their
    // questions answered No): every result family computed and done, so that
    // the archive holds them.
    void Lavoro() {
        QCOMPARE(QString::fromStdString(pianta::test::CaricaEsempio()), QString());
        QVERIFY(InizializzaSezioniPali());
        Mod.ArmatureDefinite = 1;
        messaggi_.risposta = Risposta::No;
        for (const std::size_t tipo : {1u, 2u, 4u, 0u, 3u}) {
            QVERIFY(CalcoliProgramma()[tipo]);
            (void)CalcoliProgramma()[tipo]();
        }
        QCOMPARE(Flag(), (std::array<Long, 6>{1, 1, 1, 1, 1, 1}));
        messaggi_ = RegistroMessaggi{};
        messaggi_.risposta = Risposta::Si;
        StatoFinestra() = StatoFinestraPrincipale{};
    }
    // The project archive as the program would save it now.
    static std::string Archivio() {
        std::string contenuto;
        const Esito e = ComponiArchivio(contenuto);
        if (!e) qWarning("archive not composed: %s", e.messaggio.c_str());
        return contenuto;
    }
    // The window of the row, opened on the job; closed and gone afterwards.
    static void Chiudi(QPointer<QDialog>& d) {
        if (d != nullptr && d->isVisible()) d->close();
        QCoreApplication::processEvents();
        if (d != nullptr && !d->testAttribute(Qt::WA_DeleteOnClose)) delete d.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Righe() {
        QTest::addColumn<QString>("finestra");
        for (const Finestra& f : Finestre()) QTest::newRow(f.nome) << QString::fromLatin1(f.nome);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        std::filesystem::create_directories(qEnvironmentVariable("VANTORA_CONFIG_DIR").toStdString());
        ImpostaMessaggi(&messaggi_);
    }
    void cleanupTestCase() { ImpostaMessaggi(nullptr); }
    void init() {
        AzzeraStatoRegistro();
        messaggi_ = RegistroMessaggi{};
        messaggi_.risposta = Risposta::Si;
        VantoraForm2::CmbSelezionata = 0;
        FrmSetProfonde::CmbSelezionata = 0;
    }

    // Annulla, or the close box, after a change in the boxes and after the
    // default or reload button: the archive is the same, byte for byte.
    void annullaLasciaIlLavoro_data() {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<bool>("casellaChiusura");
        QTest::addColumn<bool>("ricarica");
        for (const Finestra& f : Finestre())
            for (bool chiusura : {false, true})
                for (bool ricarica : {false, true}) {
                    if ((!chiusura && !f.annulla) || (ricarica && !f.ricarica)) continue;
                    const QByteArray nome = QByteArray(f.nome) + (chiusura ? ", close box" : ", Annulla") +
                                            (ricarica ? ", after the default button" : ", after a change");
                    QTest::newRow(nome.constData()) << QString::fromLatin1(f.nome) << chiusura << ricarica;
                }
    }
    void annullaLasciaIlLavoro() {
        QFETCH(QString, finestra);
        QFETCH(bool, casellaChiusura);
        QFETCH(bool, ricarica);
        const Finestra& riga = FinestraDi(finestra);
        Lavoro();
        const std::string prima = Archivio();
        QVERIFY(!prima.empty());
        QPointer<QDialog> d = riga.apri();
        QVERIFY(d != nullptr);
        if (ricarica)
            riga.ricarica(d);
        else
            riga.modifica(d);
        if (casellaChiusura)
            d->close();
        else
            riga.annulla(d);
        QVERIFY(d == nullptr || !d->isVisible());
        Chiudi(d);
        QCOMPARE(Archivio() == prima, true);
        for (const Messaggio& m : messaggi_.messaggi)
            QVERIFY2(m.testo.find("annullamento") == std::string::npos, m.testo.c_str());
    }

    // OK with nothing touched: nothing changes, nothing is said.
    void okSenzaModifiche_data() { Righe(); }
    void okSenzaModifiche() {
        QFETCH(QString, finestra);
        const Finestra& riga = FinestraDi(finestra);
        Lavoro();
        StatoFinestra().TipoVista = 3;
        const std::string prima = Archivio();
        QPointer<QDialog> d = riga.apri();
        riga.ok(d);
        Chiudi(d);
        QCOMPARE(Flag(), (std::array<Long, 6>{1, 1, 1, 1, 1, 1}));
        QCOMPARE(Archivio() == prima, true);
        QVERIFY(messaggi_.messaggi.empty());
        QCOMPARE(StatoFinestra().TipoVista, Integer{3});
    }

    // OK after a change: the row's families cleared, the others done, one
    // warning naming them; a view of results back to the model.
    void okConModifica_data() { Righe(); }
    void okConModifica() {
        QFETCH(QString, finestra);
        const Finestra& riga = FinestraDi(finestra);
        Lavoro();
        StatoFinestra().TipoVista = 3;
        QPointer<QDialog> d = riga.apri();
        riga.modifica(d);
        riga.ok(d);
        Chiudi(d);
        const Famiglie rimaste = FamiglieEseguite();
        for (const RigaFamiglia& r : TabellaFamiglie())
            QVERIFY2(rimaste.ha(r.famiglia) != riga.annullate.ha(r.famiglia), r.italiano);
        int avvisi = 0;
        for (const Messaggio& m : messaggi_.messaggi)
            if (m.testo.find("annullamento") != std::string::npos) {
                ++avvisi;
                QCOMPARE(m.testo, std::string(riga.avviso));
                QCOMPARE(m.icona, Icona::Avviso);
            }
        QCOMPARE(avvisi, 1);
        QCOMPARE(StatoFinestra().TipoVista, Integer{0});
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(RegolaFinestre)
#include "regola_finestre_qtest.moc"
