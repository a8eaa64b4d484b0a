// The example job through the main window: what a results view or an
// earlier text leaves behind changes neither the next save nor the
// report. A save, a settlement view and a save write the same bytes; the
// settlement run alone stores each unit's largest settlement; the report's
// inertial-effects paragraph prints the same values after opening, after a
// bearing run and after the English report.
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/run_calculation.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "report/relazione.h"
#include "tests/ui/main/sessione_desktop.h"

using namespace vantora;
using namespace vantora::ui;
namespace fs = std::filesystem;

namespace {

constexpr int kSalva = 101;

std::string Esempio() { return std::string(VANTORA_SORGENTI) + "/data/examples/Esempio.vtr"; }

// The program as it starts: no inertial correction computed yet.
void ValoriInerzialiIniziali() {
    Imp.KhEffettiInerziali = 0;
    Imp.FiEffettiInerziali = 0;
    Imp.FattoreZc = 1;
    Imp.FattoreZq = 1;
}

// The four values of the report's inertial-effects paragraph.
std::vector<std::string> ValoriInerziali(const std::string& doc) {
    const bool en = Mod.LinguaInglese != 0;
    const char* const it[] = {"- Coeff. sismico orizzontale Kh = ", "- Angolo d'attrito impostato alla quota di fond.= ",
                              "- Fattore correttivo Zc = ", "- Fattore correttivo Zq con l'angolo impostato = "};
    const char* const eng[] = {"- Horizontal seismic coefficient Kh = ", "- Friction angle set at the foundation level= ",
                               "- Correction factor Zc = ", "- Correction factor Zq at the set angle = "};
    std::vector<std::string> v;
    for (const char* etichetta : en ? eng : it) {
        const std::size_t p = doc.find(etichetta);
        if (p == std::string::npos) return {};
        const std::size_t da = p + std::string(etichetta).size();
        v.push_back(doc.substr(da, doc.find("\\par ", da) - da));
    }
    return v;
}

// The largest settlement of unit e (absolute value of its smallest
// settlement over its points and combinations), taken from the points of the
// run: a beam's or plinth's own points (not a plinth's "DIS" points), a
// mat's those of all its elements; -1 when no point was computed.
double MassimoDaiPunti(Long e, bool libero) {
    const Elemento& u = Mod.Elementi[e];
    const bool platea = u.Genere() == "PLT";
    double minimo = 0;
    bool trovato = false;
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) {
        const PuntoCedimento& pt = Ris.PuntiCedimento[p];
        if (pt.Elemento < 1 || pt.Elemento > Mod.NumElementi) continue;
        const Elemento& el = Mod.Elementi[pt.Elemento];
        if (platea ? el.Genere() != "PLT" || el.NumMacroPlatea != u.NumMacroPlatea : pt.Elemento != e) continue;
        if (!platea && pt.Tipo.str().rfind("PLN", 0) == 0 && pt.Etichetta.str().rfind("DIS", 0) == 0) continue;
        if (!pt.CodiciErrore.vuoto() && pt.CodiciErrore[0] >= 1) continue;
        const Vettore<Single>& v = libero ? pt.CedimentoLibero : pt.Cedimento;
        for (Long j = 1; j <= Mod.NumCmbCedimenti && j <= v.limite(); ++j)
            if (!trovato || v[j] < minimo) {
                minimo = v[j];
                trovato = true;
            }
    }
    return trovato ? std::fabs(minimo) : -1.0;
}

}  // namespace

class VisteERelazioneTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
        CollegaTuttiServizi();
    }
    void cleanupTestCase() { Serv() = Servizi{}; }
    void cleanup() {
        Mod.LinguaInglese = 0;
        ValoriInerzialiIniziali();
    }

    // The settlements run and saved, then undone by a stratigraphy change and
    // saved: the archive keeps the maxima of the run without points. Opened
    // again, saved, a settlement view shown, saved: the same bytes.
    void settlementViewLeavesTheSaveAsItWas_data() {
        QTest::addColumn<int>("comando");
        QTest::newRow("211 oedometric, largest") << 211;
        QTest::newRow("215 elastic, restrained") << 215;
        QTest::newRow("216 elastic, free") << 216;
    }
    void settlementViewLeavesTheSaveAsItWas() {
        QFETCH(int, comando);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = (fs::path(d.path().toStdString()) / "Esempio.vtr").string();
        fs::copy_file(Esempio(), archivio);
        std::vector<Single> lasciati;
        {
            SessioneDesktop s(archivio);
            QVERIFY(s.avvio.ok());
            s.registro.risposta = Risposta::No;
            const EsitoEsecuzioneCalcolo r = EseguiCalcolo(2);
            QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
            QCOMPARE(Mod.FlagCedimentiSup, 1);
            AzzeraStratigrafieModificate(StratigrafieModificate{.superficiali = true});
            s.Esegui(kSalva);
            for (Long e = 1; e <= Mod.NumElementi; ++e) lasciati.push_back(Mod.Elementi[e].CedEdometricoMax);
        }
        bool qualcuno = false;
        for (const Single v : lasciati) qualcuno = qualcuno || v > 0;
        QVERIFY2(qualcuno, "the run left largest settlements");
        SessioneDesktop s(archivio);
        QVERIFY(s.avvio.ok());
        QCOMPARE(Mod.FlagCedimentiSup, 0);
        s.Esegui(kSalva);
        const std::string prima = LeggiFile(archivio);
        s.Esegui(comando);
        s.Esegui(kSalva);
        QVERIFY2(LeggiFile(archivio) == prima, "the view changed what the save writes");
        for (Long e = 1; e <= Mod.NumElementi; ++e)
            QCOMPARE(Mod.Elementi[e].CedEdometricoMax, lasciati[static_cast<std::size_t>(e - 1)]);
    }

    // A settlement run saved without any view: each unit's largest
    // settlement in the archive is the one of its points, for the method of
    // the job and for the other.
    void settlementRunStoresTheMaxima_data() {
        QTest::addColumn<int>("metodo");
        QTest::newRow("oedometric") << 2;
        QTest::newRow("elastic") << 1;
    }
    void settlementRunStoresTheMaxima() {
        QFETCH(int, metodo);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = (fs::path(d.path().toStdString()) / "Esempio.vtr").string();
        fs::copy_file(Esempio(), archivio);
        struct Atteso {
            Long e;
            double edometrico, libero, impedito;
        };
        std::vector<Atteso> attesi;
        {
            SessioneDesktop s(archivio);
            QVERIFY(s.avvio.ok());
            s.registro.risposta = Risposta::No;
            Imp.MetodoCedimenti = metodo;
            const EsitoEsecuzioneCalcolo r = EseguiCalcolo(2);
            QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
            for (Long k = 1; k <= Mod.NumeroMacroElementi; ++k) {
                const Long e = Mod.ElencoMacroElementi[static_cast<std::size_t>(k)];
                attesi.push_back({e, MassimoDaiPunti(e, false), MassimoDaiPunti(e, true), MassimoDaiPunti(e, false)});
            }
            s.Esegui(kSalva);
        }
        QVERIFY(!attesi.empty());
        SessioneDesktop s(archivio);
        QVERIFY(s.avvio.ok());
        QCOMPARE(Imp.MetodoCedimenti, Long(metodo));
        for (const Atteso& a : attesi) {
            const Elemento& el = Mod.Elementi[a.e];
            const auto vicino = [](double x, double y) { return std::fabs(x - y) <= 1e-5 + 1e-6 * std::fabs(y); };
            if (metodo == 2) {
                QVERIFY2(vicino(el.CedEdometricoMax, a.edometrico), el.Nome.str().c_str());
                QVERIFY(a.edometrico > 0);
            } else {
                QVERIFY2(vicino(el.CedElasticoMax, a.libero), el.Nome.str().c_str());
                QVERIFY2(vicino(el.CedElasticoMaxImpedito, a.impedito), el.Nome.str().c_str());
                QVERIFY(a.libero > 0 && a.impedito > 0);
            }
        }
    }

    // The job with the inertial effects on, its bearing capacity run and
    // saved. Opened again as the program starts, its report; a bearing run
    // and the report again; the English report: one set of values, those of
    // the settings (the model's Kh 0.06 and the set angle of 20 degrees):
    // Zc = 1 - 0.32 x 0.06 and Zq = (1 - 0.06 / tan 20)^0.35.
    void inertialParagraphTheSameAfterEveryHistory() {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const std::string archivio = (fs::path(d.path().toStdString()) / "Esempio.vtr").string();
        fs::copy_file(Esempio(), archivio);
        {
            SessioneDesktop s(archivio);
            QVERIFY(s.avvio.ok());
            s.registro.risposta = Risposta::No;
            Imp.EffettiInerziali = 1;
            const EsitoEsecuzioneCalcolo r = EseguiCalcolo(1);
            QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
            QCOMPARE(Imp.EffettiInerziali, Integer(1));
            s.Esegui(kSalva);
        }
        ValoriInerzialiIniziali();
        const double pi = 3.14159265358979;
        const std::vector<std::string> attesi{"0.06000", "20.0", FormattaNumero(1 - 0.32 * 0.06, 3),
                                              FormattaNumero(std::pow(1 - 0.06 / std::tan(20 * pi / 180), 0.35), 3)};
        QCOMPARE(attesi[3], std::string("0.939"));

        SessioneDesktop s(archivio);
        QVERIFY(s.avvio.ok());
        s.registro.risposta = Risposta::No;
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        QCOMPARE(Imp.EffettiInerziali, Integer(1));
        const std::vector<std::string> aperto = ValoriInerziali(ComponiRelazione(0));
        QCOMPARE(aperto, attesi);
        const EsitoEsecuzioneCalcolo r = EseguiCalcolo(1);
        QVERIFY(r.disponibile && !r.arrestato && !r.erroreTrappato);
        QVERIFY2(Imp.FiEffettiInerziali != 20, "the run corrects its elements at their own angles");
        QCOMPARE(ValoriInerziali(ComponiRelazione(0)), attesi);
        Mod.LinguaInglese = 1;
        QCOMPARE(ValoriInerziali(ComponiRelazione(0)), attesi);
        Mod.LinguaInglese = 0;
        QCOMPARE(ValoriInerziali(ComponiRelazione(0)), attesi);
    }
};

QTEST_MAIN(VisteERelazioneTest)
#include "viste_e_relazione_qtest.moc"
