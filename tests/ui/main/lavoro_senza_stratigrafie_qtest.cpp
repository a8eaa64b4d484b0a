// The example job, every calculation done, after the stratigraphy editor
// took every stratigraphy away (its "new archive", then its exit): the
// elements stand on the blank header and the job is still a job. "Salva con
// Nome" writes it and it opens again as it was; the exit asks before it
// closes and Yes saves it; a settlement or pile run on no soil counts as
// not done and shows no settlement or capacity as a result.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "present/window/abilita.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "report/relazione.h"
#include "soils/stratigraphy_editor.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"
#include "tests/ui/main/sessione_desktop.h"

using namespace vantora;
using namespace vantora::ui;
namespace fs = std::filesystem;

namespace {

std::string Leggi(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Contiene(const std::string& testo, const std::string& parte) { return testo.find(parte) != std::string::npos; }

// The desktop session with the answers of the next messages and dialogs.
struct Sessione : SessioneDesktop {
    using SessioneDesktop::SessioneDesktop;
    void Risposte(std::initializer_list<Risposta> risposte, std::initializer_list<std::string> file) {
        registro.messaggi.clear();
        registro.risposte.assign(risposte);
        scelta.richieste.clear();
        scelta.risposte.assign(file.begin(), file.end());
    }
    bool Chiesto(const std::string& testo) const {
        for (const Messaggio& m : registro.messaggi)
            if (m.testo == testo) return true;
        return false;
    }
};

}  // namespace

class LavoroSenzaStratigrafieTest : public QObject {
    Q_OBJECT

    QTemporaryDir cartella_;
    std::string esempio_;
    Long elementi_ = 0;

    // The example job with the bearing, settlement and pile runs done, then
    // every stratigraphy taken away through the stratigraphy command.
    void SenzaStratigrafie(Sessione& s) {
        QVERIFY(s.avvio.ok());
        s.registro.risposta = Risposta::No;
        for (const int tipo : {1, 2, 4}) {
            const EsitoEsecuzioneCalcolo r = EseguiCalcolo(tipo);
            QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
        }
        QCOMPARE(Mod.FlagPortanzaSup, Long{1});
        QCOMPARE(Mod.FlagCedimentiSup, Long{1});
        QCOMPARE(Mod.FlagPortanzaPali, Long{1});
        elementi_ = Mod.NumElementi;
        QCOMPARE(elementi_, Long{17});

        // The editor's new archive, then its exit with no stratigraphy.
        Serv().MostraEditorStratigrafieModale = [] { AzzeraArchivioStratigrafie(); };
        s.Risposte({}, {});
        s.registro.risposta = Risposta::Si;
        Esegui(Id(Comando::Stratigrafia));
        QVERIFY(s.Chiesto("Non è stata definita alcuna stratigrafia!"));
        QCOMPARE(Mod.NumStratigrafie, Long{0});
        QCOMPARE(Mod.DatiCaricati, Long{0});
        QCOMPARE(Mod.NumElementi, elementi_);
        for (Long i = 1; i <= Mod.NumElementi; ++i) QVERIFY(Mod.Elementi[i].Strat.Nome.rifilato().empty());
        s.Risposte({}, {});
    }

private slots:
    void initTestCase() {
        QVERIFY(cartella_.isValid());
        esempio_ = qEnvironmentVariable("VANTORA_TEST_DATA").toStdString() + "/../../data/examples/Esempio.vtr";
        QVERIFY(fs::exists(esempio_));
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }
    void cleanup() {
        Serv().MostraEditorStratigrafieModale = nullptr;
        Mod = Modello{};
    }

    // "Salva con Nome" writes the job; opened again it is the same job, and
    // saved again it gives the same bytes.
    void salvaConNome() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = d.path().toStdString() + "/lavoro.vtr";
        fs::copy_file(esempio_, archivio);
        const std::string salvato = d.path().toStdString() + "/nostrat.vtr";
        Sessione s(archivio);
        SenzaStratigrafie(s);
        if (QTest::currentTestFailed()) return;
        std::vector<std::pair<std::string, Long>> prima;  // name, combinations
        for (Long i = 1; i <= Mod.NumElementi; ++i)
            prima.emplace_back(Mod.Elementi[i].Nome.rifilato(), Mod.Elementi[i].NumComb);
        s.Risposte({}, {salvato});
        Esegui(Id(Comando::SalvaConNome));
        QCOMPARE(s.scelta.richieste.size(), std::size_t{1});
        QVERIFY2(fs::exists(salvato), "the job was written");
        QCOMPARE(Mod.NomeLavoro, salvato);

        // Opened again: the elements, their names and combinations, no
        // stratigraphy and every element on the blank header.
        Mod = Modello{};
        EsitoArchivio letto;
        LeggiArchivio(salvato, letto);
        QVERIFY2(letto.Completo(), letto.descrizione.c_str());
        QCOMPARE(Mod.NumElementi, elementi_);
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            const auto& [nome, combinazioni] = prima[static_cast<std::size_t>(i - 1)];
            QCOMPARE(Mod.Elementi[i].Nome.rifilato(), nome);
            QCOMPARE(Mod.Elementi[i].NumComb, combinazioni);
            QVERIFY(Mod.Elementi[i].Strat.Nome.rifilato().empty());
        }
        QCOMPARE(Mod.NumStratigrafie, Long{0});
        // Saved once more from what was read: byte for byte the same.
        const std::string ancora = d.path().toStdString() + "/ancora.vtr";
        const Esito e = SalvaArchivioSu(ancora);
        QVERIFY2(e.ok, e.messaggio.c_str());
        QVERIFY2(Leggi(ancora) == Leggi(salvato), "save, open, save: the same bytes");
    }

    // The exit asks before it closes the job; Yes saves it through the
    // dialog.
    void esciChiedeESalva() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = d.path().toStdString() + "/lavoro.vtr";
        fs::copy_file(esempio_, archivio);
        const std::string salvato = d.path().toStdString() + "/uscita.vtr";
        Sessione s(archivio);
        SenzaStratigrafie(s);
        if (QTest::currentTestFailed()) return;
        s.Risposte({Risposta::Si}, {salvato});
        s.Finestra()->close();
        QVERIFY2(s.Chiesto("Vuoi salvare prima di uscire?"), "the exit asked");
        QVERIFY2(fs::exists(salvato), "Yes saved the job");
        Mod = Modello{};
        EsitoArchivio letto;
        LeggiArchivio(salvato, letto);
        QVERIFY2(letto.Completo(), letto.descrizione.c_str());
        QCOMPARE(Mod.NumElementi, elementi_);
    }

    // A settlement run and a pile run on no soil compute nothing: their flags
    // stay 0, their result buttons off, the log says why, and the report
    // prints no settlement.
    void calcoliSenzaTerreno_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<int>>("pulsanti");  // result commands that stay off
        QTest::newRow("settlements") << 2 << QList<int>{int(Id(Comando::RisultatiCedimentiSup))};
        QTest::newRow("piles") << 4
                               << QList<int>{int(Id(Comando::RisultatiPortanzaPali)),
                                             int(Id(Comando::RisultatiCedimentiPali))};
    }
    void calcoliSenzaTerreno() {
        QFETCH(int, tipo);
        QFETCH(QList<int>, pulsanti);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = d.path().toStdString() + "/lavoro.vtr";
        fs::copy_file(esempio_, archivio);
        Sessione s(archivio);
        SenzaStratigrafie(s);
        if (QTest::currentTestFailed()) return;
        s.registro.risposta = Risposta::No;
        const EsitoEsecuzioneCalcolo r = EseguiCalcolo(tipo);
        QVERIFY(r.disponibile);
        QCOMPARE(Mod.FlagCedimentiSup, Long{0});
        QCOMPARE(Mod.FlagPortanzaPali, Long{0});
        QCOMPARE(Mod.FlagCedimentiPali, Long{0});
        for (const int c : pulsanti) {
            StatoControllo stato;
            AggiornaComando(c, stato);
            QVERIFY2(!stato.abilitato, qPrintable(QString::number(c)));
        }
        QVERIFY2(Contiene(r.log, "Nessun elemento \\'e8 stato calcolato: il calcolo non risulta eseguito."),
                 r.log.c_str());
        // The report follows the flag: no settlement of 0 printed as a result.
        if (tipo == 2) QVERIFY(!Contiene(RelSuperficiali(), "Cedimento massimo"));
    }
};

QTEST_MAIN(LavoroSenzaStratigrafieTest)
#include "lavoro_senza_stratigrafie_qtest.moc"
