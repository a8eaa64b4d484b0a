// The panel documents read back by the RTF reader the results panel uses:
// typed tab stops, red and blue runs, subscripts and non-ASCII letters come
// out as the panel shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rtf_reader.h"
#include "tests/support/fixture_risultati.h"
#include "report/results_text/cedimenti.h"
#include "report/results_text/testo_risultati.h"

namespace vantora {
namespace {

struct Pezzo {
    std::string testo;
    FormatoCarattereRTF formato;
};

// Keeps what the reader reports in two forms: runs and paragraphs with their formats, and the bare
// text in tutto, where a closed paragraph adds "\n". Text that crosses a change of format has to
// be looked up in tutto, since Trova searches one run at a time.
class Raccolta : public DestinazioneRTF {
public:
    std::vector<Pezzo> pezzi;
    std::vector<FormatoParagrafoRTF> paragrafi;
    std::string tutto;
    void Testo(std::string_view t, const FormatoCarattereRTF& f) override {
        pezzi.push_back({std::string(t), f});
        tutto += t;
    }
    void FineParagrafo(const FormatoParagrafoRTF& f, const FormatoCarattereRTF&) override {
        paragrafi.push_back(f);
        tutto += "\n";
    }
    // The last paragraph has no closing mark, so its format is kept but no line end is added.
    void FineDocumento(const FormatoParagrafoRTF& f, const FormatoCarattereRTF&) override { paragrafi.push_back(f); }

    // Returns the first matching run, or nullptr. The pointer refers into pezzi and ends when the
    // collection is assigned again.
    const Pezzo* Trova(const std::string& t) const {
        for (const Pezzo& p : pezzi)
            if (p.testo.find(t) != std::string::npos) return &p;
        return nullptr;
    }
};

Raccolta Leggi(const std::string& documento) {
    Raccolta r;
    const EsitoLetturaRTF e = LeggiRTF(documento, r);
    EXPECT_TRUE(e.rtf);
    EXPECT_TRUE(e.equilibrato);
    return r;
}

constexpr ColoreRTF kRosso{255, 0, 0, false};
constexpr ColoreRTF kBlu{0, 0, 255, false};

TEST(LetturaPannello, PileTableTabsColoursAndSubscripts) {
    prova_risultati::Lavoro lavoro;
    // A ratio above 1 on the second pile of the cap gives the red cell looked for below.
    Ris.RisultatiPali[2].Pali[2].RapportoCompressione[1] = 1.5f;
    const Raccolta r = Leggi(TestoRisultati(22));
    const std::vector<TabulazioneRTF> attese = {{TipoTabulazioneRTF::Sinistra, 710}, {TipoTabulazioneRTF::Centro, 2130},
                                               {TipoTabulazioneRTF::Destra, 3550},   {TipoTabulazioneRTF::Destra, 4828},
                                               {TipoTabulazioneRTF::Destra, 5964},   {TipoTabulazioneRTF::Centro, 7100}};
    bool trovate = false;
    // One paragraph has to carry exactly these six stops, in this order and with these alignments.
    for (const auto& p : r.paragrafi) trovate = trovate || p.tabulazioni == attese;
    EXPECT_TRUE(trovate);
    const Pezzo* rosso = r.Trova("1.500");
    ASSERT_NE(rosso, nullptr);
    EXPECT_EQ(rosso->formato.colore, kRosso);
    const Pezzo* blu = r.Trova("0.500");
    ASSERT_NE(blu, nullptr);
    EXPECT_EQ(blu->formato.colore, kBlu);
    const Pezzo* pedice = r.Trova("limite");
    ASSERT_NE(pedice, nullptr);
    EXPECT_EQ(pedice->formato.posizione, -1);
    EXPECT_TRUE(pedice->formato.grassetto);
    EXPECT_NE(r.tutto.find("Ver.N\n"), std::string::npos) << r.tutto;  // the subscript ends before the tab
    EXPECT_NE(r.tutto.find("\tVer.N"), std::string::npos) << r.tutto;
}

TEST(LetturaPannello, ShallowAndWinklerAndSettlementDocuments) {
    prova_risultati::Lavoro lavoro;
    Raccolta r = Leggi(TestoRisultati(2));
    const Pezzo* rosso = r.Trova("1.250  N.V.");
    ASSERT_NE(rosso, nullptr);
    EXPECT_EQ(rosso->formato.colore, kRosso);
    EXPECT_EQ(rosso->formato.dimensione, 18);
    EXPECT_NE(r.tutto.find("Macro platea: 7\n"), std::string::npos) << r.tutto;

    r = Leggi(TestoRisultati(8));
    // The document is built with the escape \'e0, and the reader has to return it as the letter à.
    EXPECT_NE(r.tutto.find("Sigm.Z/Sigm.Lit.\tProfondità\n"), std::string::npos) << r.tutto;
    // The K table has five right-aligned stops. The first, 1562, is 2.75 times 568, and 2.75 is
    // the position the tests of TestoKWinkler give to TabDestro for it.
    bool cinque = false;
    for (const auto& p : r.paragrafi)
        cinque = cinque || (p.tabulazioni.size() == 5 && p.tabulazioni[0].tipo == TipoTabulazioneRTF::Destra &&
                            p.tabulazioni[0].posizione == 1562);
    EXPECT_TRUE(cinque);

    Ris.PuntiCedimento.ridimensiona(1);
    Ris.PuntiCedimento[1].Elemento = 1;
    Ris.PuntiCedimento[1].Cedimento.ridimensiona(2);
    // The settlement is stored with a minus sign, but the heading shows its size, 0.500.
    Ris.PuntiCedimento[1].Cedimento[1] = -0.5f;
    r = Leggi(TestoCedimenti(11));
    EXPECT_NE(r.tutto.find("Ced. max = 0.500  cm in Cmb n. 007  SLU STR\n"), std::string::npos) << r.tutto;
}

}  // namespace
}  // namespace vantora
