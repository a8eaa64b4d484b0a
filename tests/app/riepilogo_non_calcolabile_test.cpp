// The tool's summary of the results and the results panel's documents read
// the same value not calculable the same way: where a run stores a mark in
// place of a value (the pile envelope's 2.0 of a horizontal check without a
// transverse limit load, its -1.0 without any pile settlement, the capacity
// terms of a pile whose profile could not be built, a shallow ratio of -1,
// the zeros of a settlement point or of Winkler constants the run did not
// compute), the summary prints "N.C." as the panels do, never the mark as a
// number, and the stored value stays as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/services.h"
#include "piles/capacity/envelope.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/pile_run.h"
#include "report/results_text/cedimenti.h"
#include "report/results_text/testo_risultati.h"
#include "shallow/bearing/bearing_run.h"
#include "shallow/settlement/settlement_run.h"
#include "shallow/winkler/winkler_run.h"
#include "tests/support/esempio_avviato.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;

// The example job, loaded in launch mode 3 as the tool loads it; every
// question answered No, as the tool answers the reinforcement question.
class RiepilogoNonCalcolabile : public test::EsempioAvviato {};

// The element index of the element numbered `numero`; 0 when none.
Long Indice(Long numero) {
    for (Long e = 1; e <= Mod.NumElementi; ++e)
        if (Mod.Elementi[e].Numero == numero) return e;
    return 0;
}

// The summary lines that `stampa` prints and that start with `prefisso`.
std::vector<std::string> Righe(const std::function<void(std::ostream&)>& stampa, const std::string& prefisso) {
    std::ostringstream out;
    stampa(out);
    std::vector<std::string> r;
    std::istringstream in(out.str());
    for (std::string riga; std::getline(in, riga);)
        if (riga.rfind(prefisso, 0) == 0) r.push_back(riga);
    return r;
}

// The value after " chiave " on a summary line; "" when the line has none.
std::string Valore(const std::string& riga, const std::string& chiave) {
    const std::size_t p = riga.find(" " + chiave + " ");
    if (p == std::string::npos) return {};
    const std::size_t inizio = p + chiave.size() + 2;
    return riga.substr(inizio, riga.find(' ', inizio) - inizio);
}

// The part of a panel document from `intestazione` to the next element's
// heading.
std::string Blocco(const std::string& testo, const std::string& intestazione) {
    const std::size_t p = testo.find(intestazione);
    if (p == std::string::npos) return {};
    const std::size_t fine = testo.find("Elemento: ", p + intestazione.size());
    return testo.substr(p, fine == std::string::npos ? std::string::npos : fine - p);
}

// One value the summary prints: the line, the key, what it reads, and what
// the panel's document shows for the same element.
struct Atteso {
    std::string campo;
    std::string valore;  // "N.C.", or "" for a number
};

void ControllaRiga(const std::string& riga, const std::vector<Atteso>& attesi) {
    for (const Atteso& a : attesi) {
        const std::string v = Valore(riga, a.campo);
        if (a.valore.empty()) {
            EXPECT_NE(v, "N.C.") << a.campo << " in " << riga;
            EXPECT_NE(v.find_first_of("0123456789"), std::string::npos) << a.campo << " in " << riga;
        } else {
            EXPECT_EQ(v, a.valore) << a.campo << " in " << riga;
        }
    }
}

// The pile run on the example: without reinforcement no free-head pile has
// a transverse limit load, so every horizontal check is not calculable; the
// envelope keeps 2.0 for both pile elements, the summary prints "N.C." and
// the horizontal table of the panel shows the governing row "N.C.". Then,
// on the same results, the marks of a settlement envelope without any pile
// settlement and of a pile whose profile could not be built (tip beyond the
// stratigraphy), or whose tip factors have no value.
TEST_F(RiepilogoNonCalcolabile, PileEnvelopeAndCapacity) {
    ASSERT_TRUE(EseguiCalcolo(4).disponibile);
    ASSERT_EQ(Mod.FlagPortanzaPali, 1);
    const auto pali = [](std::ostream& o) { StampaRiepilogoPali(o); };
    const std::string orizzontale = TestoRisultati(24);
    for (const auto& [k, numero] : {std::pair<Long, Long>{1, 21}, {2, 22}}) {
        SCOPED_TRACE("pile element " + std::to_string(numero));
        const Elemento& el = Mod.Elementi[Indice(numero)];
        EXPECT_FLOAT_EQ(el.RapportoPaloO, kOrizzontalePaliNonCalcolabile) << "the stored value stays";
        const std::vector<std::string> righe = Righe(pali, "Pali " + std::to_string(k) + " ");
        ASSERT_EQ(righe.size(), 1u);
        ControllaRiga(righe[0], {{"RapportoPaloO", "N.C."}, {"RapportoPaloV", ""}, {"CedimentoPalo", ""},
                                 {"PortataPunta", ""}, {"PortataLaterale", ""}});
        EXPECT_EQ(Valore(righe[0], "CmbRapportoPaloO"), std::to_string(el.CmbPaloO));
        const std::string blocco = Blocco(orizzontale, "Elemento: " + std::to_string(numero) + " ");
        ASSERT_FALSE(blocco.empty()) << orizzontale;
        EXPECT_NE(blocco.find("N.C."), std::string::npos) << blocco;
    }

    // No pile settlement computed: the envelope keeps -1.0.
    for (Long q = 1; q <= Ris.RisultatiPali[1].Pali.limite(); ++q) {
        RisultatoPalo& palo = Ris.RisultatiPali[1].Pali[q];
        for (Long c = 0; c <= palo.Cedimento.limite(); ++c) palo.Cedimento[c] = CedimentoPaloNonCalcolato;
    }
    InviluppoVerifichePali();
    EXPECT_FLOAT_EQ(Mod.Elementi[Indice(21)].CedimentoPalo, kCedimentoPaliNessuno);
    ControllaRiga(Righe(pali, "Pali 1 ").at(0), {{"CedimentoPalo", "N.C."}});
    ControllaRiga(Righe(pali, "Pali 2 ").at(0), {{"CedimentoPalo", ""}});
    const std::string cedimenti = Blocco(TestoRisultati(32), "Elemento: 21 ");
    EXPECT_NE(cedimenti.find("Ced. max = N.C."), std::string::npos) << cedimenti;

    // The status of the element decides what of its capacity was computed.
    struct Caso {
        Long stato;
        std::vector<Atteso> attesi;
        bool assialeNC;  // the vertical table's limit and ratio read "N.C."
    } casi[] = {
        {kStatoPuntaOltreStratigrafia,
         {{"RapportoPaloV", "N.C."}, {"PortataPunta", "N.C."}, {"PortataLaterale", "N.C."}},
         true},
        {kStatoFattoriPuntaNonCalcolabili,
         {{"RapportoPaloV", ""}, {"PortataPunta", "N.C."}, {"PortataLaterale", ""}},
         false},
        {kStatoPaloCalcolato, {{"RapportoPaloV", ""}, {"PortataPunta", ""}, {"PortataLaterale", ""}}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE("status " + std::to_string(c.stato));
        Ris.RisultatiPali[1].Stato = c.stato;
        ControllaRiga(Righe(pali, "Pali 1 ").at(0), c.attesi);
        const std::string verticale = Blocco(TestoRisultati(22), "Elemento: 21 ");
        EXPECT_EQ(verticale.find("N.C.") != std::string::npos, c.assialeNC) << verticale;
    }
}

// The shallow runs on the example with plinth 12 based below its
// stratigraphy: its bearing and sliding ratios are the mark -1, its
// settlement points and Winkler constants hold zeros; the summary prints
// "N.C." for each as the panel's document does, while plinth 11 keeps its
// numbers.
TEST_F(RiepilogoNonCalcolabile, ShallowChecksSettlementsAndWinkler) {
    const Long escluso = Indice(12), calcolato = Indice(11);
    ASSERT_GT(escluso, 0);
    ASSERT_GT(calcolato, 0);
    Mod.Elementi[escluso].QuotaBase = 1.0e6f;
    const std::string nome = Mod.Elementi[escluso].Nome.rifilato();
    for (const int tipo : {1, 2, 0}) ASSERT_TRUE(EseguiCalcolo(tipo).disponibile) << tipo;
    ASSERT_EQ(Mod.FlagPortanzaSup, 1);
    ASSERT_EQ(Mod.FlagCedimentiSup, 1);
    ASSERT_EQ(Mod.FlagWinklerSup, 1);

    const auto portanza = [](std::ostream& o) { StampaRiepilogoPortanza(o); };
    const std::vector<Atteso> nc = {{"RapportoPortanza", "N.C."}, {"RapportoScorrL", "N.C."},
                                    {"RapportoScorrT", "N.C."}, {"QmaxPortanza", ""}};
    const std::vector<Atteso> numeri = {{"RapportoPortanza", ""}, {"RapportoScorrL", ""},
                                        {"RapportoScorrT", ""}, {"QmaxPortanza", ""}};
    EXPECT_FLOAT_EQ(Mod.Elementi[escluso].RapportoPortanza, -1.0f) << "the stored value stays";
    ControllaRiga(Righe(portanza, "Portanza " + std::to_string(escluso) + " PLN").at(0), nc);
    ControllaRiga(Righe(portanza, "Portanza " + std::to_string(calcolato) + " PLN").at(0), numeri);
    for (const Integer vista : {2, 4, 6}) {
        const std::string blocco = Blocco(TestoRisultati(vista), "Elemento: " + nome);
        ASSERT_FALSE(blocco.empty()) << vista;
        EXPECT_NE(blocco.find("Non calc."), std::string::npos) << vista << blocco;
    }

    // A check without a governing combination: no ratio, no companion.
    Elemento& el = Mod.Elementi[calcolato];
    el.CmbPortanza = -1;
    el.RapportoPortanza = -1.0f;
    ControllaRiga(Righe(portanza, "Portanza " + std::to_string(calcolato) + " PLN").at(0),
                  {{"RapportoPortanza", "N.C."}, {"QmaxPortanza", "N.C."}, {"RapportoScorrL", ""}, {"TLScorrL", ""}});
    EXPECT_NE(Blocco(TestoRisultati(2), "Elemento: " + el.Nome.rifilato()).find("Non calc."), std::string::npos);

    // Settlement points: every point of the plinth below its stratigraphy.
    const auto cedimenti = [](std::ostream& o) { StampaRiepilogoCedimenti(o); };
    int puntiNC = 0, puntiCalcolati = 0;
    for (const std::string& riga : Righe(cedimenti, "Cedimento ")) {
        const std::string elemento = Valore(riga, "elemento");
        if (elemento == std::to_string(escluso)) {
            ControllaRiga(riga, {{"Cedimento", "N.C."}});
            ++puntiNC;
        } else if (elemento == std::to_string(calcolato)) {
            ControllaRiga(riga, {{"Cedimento", ""}});
            ++puntiCalcolati;
        }
    }
    EXPECT_GT(puntiNC, 0);
    EXPECT_GT(puntiCalcolati, 0);
    const std::string valore = test::CedimentoMassimoNelTesto(nome);
    ASSERT_FALSE(valore.empty()) << nome;
    EXPECT_NE(valore.find("N.C."), std::string::npos) << valore;

    // Winkler constants.
    const auto winkler = [](std::ostream& o) { StampaRiepilogoWinklerSup(o); };
    ControllaRiga(Righe(winkler, "Winkler " + std::to_string(escluso) + " PLN").at(0),
                  {{"KVerticale", "N.C."}, {"KOrizzontale", "N.C."}});
    ControllaRiga(Righe(winkler, "Winkler " + std::to_string(calcolato) + " PLN").at(0),
                  {{"KVerticale", ""}, {"KOrizzontale", ""}});
    for (const Integer vista : {8, 9}) {
        const std::string blocco = Blocco(TestoRisultati(vista), "Elemento: " + nome);
        EXPECT_NE(blocco.find("N.C."), std::string::npos) << vista << blocco;
    }
}

}  // namespace
}  // namespace vantora
