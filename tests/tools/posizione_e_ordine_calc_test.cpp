// Results that belong to the elements alone, through vantora-calc on jobs cut
// from the example: the same elements give the same results wherever the
// job lies in plan (a structural model in national grid coordinates lies
// thousands of km from the origin) and in whatever order the exchange file
// lists them; the files written keep the plan coordinates read.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

using vantora::test::CampiVirgola;
using vantora::test::CartellaEsempio;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;
using vantora::test::RigheCheIniziano;
using vantora::test::RigheDelTesto;
using vantora::test::UnisciVirgola;
using vantora::test::ValoreDopo;

// The items `indici` of a line of items moved by d, each written in its
// shortest exact form.
void Sposta(std::string& riga, std::initializer_list<std::size_t> indici, double d) {
    std::vector<std::string> c = CampiVirgola(riga);
    for (const std::size_t i : indici) {
        char b[40];
        const auto r = std::to_chars(b, b + sizeof b, std::stod(c.at(i)) + d);
        c.at(i).assign(b, r.ptr);
    }
    riga = UnisciVirgola(c);
}

// The example's "geot.geo" (with its load combinations) cut into records:
// the header, each beam, each plinth or pile, and the mat to the end.
class GeotEsempio {
public:
    GeotEsempio() {
        std::ifstream in(CartellaEsempio() / "geot.geo", std::ios::binary);
        const std::vector<std::string> r = RigheDelTesto(std::string(std::istreambuf_iterator<char>(in), {}));
        nc_ = std::stoi(CampiVirgola(r.at(12)).at(0));
        testa_.assign(r.begin(), r.begin() + 19);  // the count of beams follows
        std::size_t i = 20;
        for (int b = std::stoi(r.at(19)); b > 0; --b) {
            const std::size_t inizio = i;
            i += 7;  // number, nodes, stratigraphy, coordinates, extent, sizes
            for (int c = 0; c < nc_; ++c) i += 5 + std::stoul(r.at(i + 4));  // head, actions, 2 pressures, points
            travi_.emplace_back(r.begin() + static_cast<long>(inizio), r.begin() + static_cast<long>(i));
        }
        traTraviEPlinti_.assign(r.begin() + static_cast<long>(i), r.begin() + static_cast<long>(i + 2));
        i += 3;  // "TRAVI FINE", a line, the count of plinths and piles
        // Each plinth or pile begins with a line "0" and its line of ten
        // items (number, stratigraphy, x, y, level, type...).
        const auto inizioRecord = [&](std::size_t j) { return r.at(j) == "0" && CampiVirgola(r.at(j + 1)).size() == 10; };
        while (r.at(i) != "\"PLINTI FINE\"") {
            std::size_t j = i + 1;
            while (r.at(j) != "\"PLINTI FINE\"" && !inizioRecord(j)) ++j;
            plinti_.emplace_back(r.begin() + static_cast<long>(i), r.begin() + static_cast<long>(j));
            i = j;
        }
        coda_.assign(r.begin() + static_cast<long>(i), r.end());
    }

    // Every plan point (beam nodes and extents, plinth and pile nodes, mat
    // nodes) moved by (dx, dy).
    void Trasla(double dx, double dy) {
        for (std::vector<std::string>& t : travi_) {
            Sposta(t.at(4), {0, 3}, dx);  // x1, y1, z1, x2, y2, z2
            Sposta(t.at(4), {1, 4}, dy);
            Sposta(t.at(5), {0, 2}, dx);  // the extent's two points
            Sposta(t.at(5), {1, 3}, dy);
        }
        for (std::vector<std::string>& p : plinti_) {
            Sposta(p.at(1), {3}, dx);
            Sposta(p.at(1), {5}, dy);
        }
        const std::size_t platea = 1;  // after "PLINTI FINE"
        const long nodi = std::stol(CampiVirgola(coda_.at(platea + 1)).at(0));
        for (long n = 0; n < nodi; ++n) {
            std::string& riga = coda_.at(platea + 2 + static_cast<std::size_t>(n) * (1 + static_cast<std::size_t>(nc_)));
            Sposta(riga, {1}, dx);
            Sposta(riga, {2}, dy);
        }
    }

    // The file with the beams and the plinths and piles given (positions in
    // the example's order), in that order, with or without the mat.
    std::string Testo(const std::vector<std::size_t>& travi, const std::vector<std::size_t>& plinti,
                      bool platea) const {
        std::vector<std::string> r = testa_;
        r.push_back(std::to_string(travi.size()));
        for (const std::size_t t : travi) r.insert(r.end(), travi_.at(t).begin(), travi_.at(t).end());
        r.insert(r.end(), traTraviEPlinti_.begin(), traTraviEPlinti_.end());
        r.push_back(std::to_string(plinti.size()));
        for (const std::size_t p : plinti) r.insert(r.end(), plinti_.at(p).begin(), plinti_.at(p).end());
        if (platea)
            r.insert(r.end(), coda_.begin(), coda_.end());
        else
            r.insert(r.end(), {"\"PLINTI FINE\"", "\"PLATEA\"", "0,0", "\"FINE\""});
        std::string testo;
        for (const std::string& riga : r) testo += riga + "\r\n";
        return testo;
    }

private:
    int nc_ = 0;
    std::vector<std::string> testa_, traTraviEPlinti_, coda_;
    std::vector<std::vector<std::string>> travi_, plinti_;
};

// The example's elements by their position in its "geot.geo".
constexpr std::size_t kTrave1 = 0;
constexpr std::size_t kPlinto11 = 0, kPalo21 = 1, kPlinto12 = 2, kPlinto22 = 3;

// One run of vantora-calc in launch mode 3 on `geot` beside the example's
// "stra.geo": the calculations `calcoli`, the summary, the hand-back, the
// archive and, with `relazione`, the deep report.
struct Lavoro {
    Esecuzione esito;
    std::string risu, veri, archivio, relazione;
};

Lavoro Calcola(const std::string& geot, const std::vector<std::string>& calcoli, bool relazione = false) {
    CartellaTemporanea a;
    const std::filesystem::path geo = a.percorso() / "Prova_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::copy_file(CartellaEsempio() / "stra.geo", geo / "stra.geo");
    a.scrivi("Prova_data/geo/geot.geo", geot);
    std::vector<std::string> argomenti;
    for (const std::string& k : calcoli) argomenti.insert(argomenti.end(), {"--run", k});
    if (relazione)
        argomenti.insert(argomenti.end(), {"--report", "deep", "--report-out", (a.percorso() / "pro.rtf").string()});
    argomenti.insert(argomenti.end(), {"--summary", "--exit", "--save-archive", (a.percorso() / "Prova.vtr").string(),
                                       "--", "inter_geot" + geo.string() + "/"});
    Lavoro l;
    l.esito = Esegui(a, argomenti);
    l.risu = a.leggi("Prova_data/geo/RISU.GEO");
    l.veri = a.leggi("Prova_data/geo/veri.geo");
    l.archivio = a.leggi("Prova.vtr");
    l.relazione = a.leggi("pro.rtf");
    return l;
}

// The summary lines of the results, each under its kind, its element's
// number and its point label: "Portanza 5 PLN numero 11 ..." under
// "Portanza 11", "Cedimento 61 elemento 5 \"11 CEN\" ..." under "Cedimento
// 5 \"11 CEN\"" (a settlement point names the element by its place, which
// the runs compared here keep). The running index and the element's place
// in the table are left out of a pile element's values: they follow the
// listing, its results do not.
std::map<std::string, std::string> Risultati(const std::string& out) {
    std::map<std::string, std::string> r;
    for (const char* tipo : {"Portanza ", "Cedimento ", "Winkler ", "Pali ", "WinklerPali "}) {
        for (const std::string& riga : RigheCheIniziano(out, tipo)) {
            const std::vector<std::string> c = vantora::test::Campi(riga);
            const bool punto = c.at(0) == "Cedimento";
            std::string chiave = c.at(0) + " " + (punto ? ValoreDopo(riga, "elemento") : ValoreDopo(riga, "numero"));
            if (const std::size_t q = riga.find('"'); q != std::string::npos)
                chiave += " " + riga.substr(q, riga.find('"', q + 1) - q + 1);
            std::string valori;
            for (std::size_t i = 2; i < c.size(); ++i) {
                if (c[i] == "elemento") {
                    ++i;
                    continue;
                }
                valori += c[i] + " ";
            }
            r[chiave] = valori;
        }
    }
    return r;
}

void ConfrontaRisultati(const Lavoro& origine, const Lavoro& altro, const std::string& come) {
    ASSERT_EQ(origine.esito.stato, 0) << origine.esito.err;
    ASSERT_EQ(altro.esito.stato, 0) << come << ": " << altro.esito.err;
    const auto a = Risultati(origine.esito.out), b = Risultati(altro.esito.out);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size()) << come;
    for (const auto& [chiave, valori] : a) {
        const auto it = b.find(chiave);
        ASSERT_NE(it, b.end()) << come << ": " << chiave;
        EXPECT_EQ(it->second, valori) << come << ": " << chiave;
    }
}

// A beam of the example alone, moved by up to 10,000 km: its settlements
// and the mean settlement handed back in "RISU.GEO" are those at the origin
// (in single precision 1,000 km away its point "0.0 CE" settled -0.6943 cm
// for the -0.7034 it then settled at the origin, and the mean -0.77074 for
// -0.79030; the compressible depth now ends where the stress ratio crosses
// its percentage, and the origin gives -0.6761 and -0.76299).
TEST(PosizioneCalc, TraveLontanaCedeComeAllOrigine) {
    const GeotEsempio esempio;
    const Lavoro origine = Calcola(esempio.Testo({kTrave1}, {}, false), {"1", "2"});
    ASSERT_EQ(origine.esito.stato, 0) << origine.esito.err;
    const std::vector<std::string> ce = RigheCheIniziano(origine.esito.out, "Cedimento 1 elemento 1 \"0.0 CE\"");
    ASSERT_EQ(ce.size(), 1u);
    EXPECT_EQ(ce[0].substr(ce[0].rfind(' ') + 1), "-0.6761");
    EXPECT_TRUE(Contiene(origine.risu, " 0            -0.65660      -0.76299\r\n")) << origine.risu;

    const struct {
        double dx, dy;
    } spostamenti[] = {{1e8, 0}, {0, -1e8}, {1e8, 1e8}, {123456789.37, -98765432.61}, {-7e8, 7e8}};
    for (const auto& s : spostamenti) {
        GeotEsempio lontano;
        lontano.Trasla(s.dx, s.dy);
        const Lavoro l = Calcola(lontano.Testo({kTrave1}, {}, false), {"1", "2"});
        const std::string come = "moved by (" + std::to_string(s.dx) + ", " + std::to_string(s.dy) + ") cm";
        ConfrontaRisultati(origine, l, come);
        EXPECT_EQ(l.risu, origine.risu) << come;
        EXPECT_EQ(l.veri, origine.veri) << come;
    }
}

// The plinth 12 of the example alone, 100 km away: every settlement point
// as at the origin.
TEST(PosizioneCalc, PlintoACentoChilometriCedeComeAllOrigine) {
    GeotEsempio esempio;
    const Lavoro origine = Calcola(esempio.Testo({}, {kPlinto12}, false), {"1", "2"});
    esempio.Trasla(1e7, 1e7);
    const Lavoro lontano = Calcola(esempio.Testo({}, {kPlinto12}, false), {"1", "2"});
    ConfrontaRisultati(origine, lontano, "100 km away");
    EXPECT_EQ(RigheCheIniziano(lontano.esito.out, "Cedimento ").size(), 9u);
    EXPECT_EQ(lontano.risu, origine.risu);
}

// The example's beams, plinths and piles 10,000 km away: every result of
// every kind as at the origin, and the files written keep the coordinates
// read (the archive with its six decimals, the deep report with one).
TEST(PosizioneCalc, LavoroADiecimilaChilometri) {
    GeotEsempio esempio;
    const std::vector<std::size_t> travi{0, 1, 2, 3}, plinti{kPlinto11, kPalo21, kPlinto12, kPlinto22};
    const std::vector<std::string> calcoli{"1", "2", "0", "3", "4"};
    const Lavoro origine = Calcola(esempio.Testo(travi, plinti, false), calcoli, true);
    esempio.Trasla(-7e8, 7e8);
    const Lavoro lontano = Calcola(esempio.Testo(travi, plinti, false), calcoli, true);
    ConfrontaRisultati(origine, lontano, "10,000 km away");
    EXPECT_EQ(lontano.risu, origine.risu);
    EXPECT_EQ(lontano.veri, origine.veri);

    // Beam 1 runs from (-7e8, 7e8) to (-7e8 + 600, 7e8); pile 21 stands at
    // (-7e8 + 2700, 7e8). A Single holds those to 64 cm.
    for (const char* riga : {"\r\n-700000000.000000\r\n", "\r\n-699999400.000000\r\n", "\r\n700000000.000000\r\n",
                             "\r\n-699997300.000000\r\n", "\r\n700000050.000000\r\n"})
        EXPECT_TRUE(Contiene(lontano.archivio, riga)) << "the archive keeps " << riga;
    EXPECT_TRUE(Contiene(lontano.relazione, "-699997300.0\\tab 700000000.0\\tab ")) << "pile 21 in the deep report";
}

// The pile elements 21 and 22 of the example in either order: each pile's
// springs are its own (the stresses the other piles cause below its tip are
// added in double precision; in single precision pile 21's vertical spring
// differed in its last digit as the two were listed).
TEST(OrdineCalc, PaliInOgniOrdine) {
    const GeotEsempio esempio;
    const Lavoro primo = Calcola(esempio.Testo({}, {kPalo21, kPlinto22}, false), {"3"});
    const Lavoro secondo = Calcola(esempio.Testo({}, {kPlinto22, kPalo21}, false), {"3"});
    ConfrontaRisultati(primo, secondo, "the piles listed 22, 21");
    const auto r = Risultati(primo.esito.out);
    ASSERT_TRUE(r.count("WinklerPali 21"));
    EXPECT_TRUE(Contiene(r.at("WinklerPali 21"), "KVerticale 44645.996 ")) << r.at("WinklerPali 21");
}

}  // namespace
