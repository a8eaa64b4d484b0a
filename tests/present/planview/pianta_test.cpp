// Plan drawing on the recording picture: pile-cap layouts and numbers, the
// element fill, the element pass by display mode and selection state, the
// labels and the chosen element of the result lists.
#include <array>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "core/outlines.h"
#include "tests/present/planview/fixture_pianta.h"
#include "present/planview/pianta.h"

namespace vantora::pianta::test {
namespace {

class Pianta : public FixturePianta {
protected:
    void SetUp() override {
        FixturePianta::SetUp();
        // Model (0, 0) at the picture centre, one pixel per cm.
        Vista().FinestraVista = {-200, 200, -150, 150};
        Vista().ScalaFinestra = 1;
    }
    std::size_t Conta(Primitiva::Tipo t, Long colore) const {
        const auto v = pic.Di(t);
        return static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [&](const Primitiva& p) { return p.colore == colore; }));
    }
};

struct PaloAtteso {
    Integer numero;
    Single dx, dy;
};

TEST_F(Pianta, PileCapLayoutsPlaceAndNumberThePilesAsThePileRun) {
    struct Caso {
        const char* codice;
        Single sx, sy, angolo;
        std::vector<PaloAtteso> pali;
    };
    const std::vector<Caso> casi = {
        {"PLP 4", 100, 60, 30, {{0, 0, 0}}},
        {"PLP 5", 100, 60, 0, {{1, -50, 0}, {2, 50, 0}}},
        {"PLP 5", 100, 60, 90, {{1, 0, -50}, {2, 0, 50}}},
        {"PLP 6", 100, 0, 0, {{1, 50, -28.8675f}, {2, 0, 57.735f}, {3, -50, -28.8675f}}},
        {"PLP 7", 200, 100, 0, {{1, 100, 50}, {2, -100, 50}, {3, -100, -50}, {4, 100, -50}}},
        {"PLP 8", 100, 60, 0, {{0, 0, 0}, {2, -100, 30}, {3, 100, 30}, {4, 100, -30}, {5, -100, -30}}},
        {"PLP 9", 100, 0, 0, {{1, -50, -68.8191f}, {2, -80.9017f, 26.2866f}, {3, 0, 85.0651f}, {4, 80.9017f, 26.2866f}, {5, 50, -68.8191f}}},
        {"PLP 10", 100, 60, 0, {{1, -100, 30}, {2, 0, 30}, {3, 100, 30}, {4, 100, -30}, {5, 0, -30}, {6, -100, -30}}},
        {"PLP 10", 0, 0, 0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}},
    };
    Imp.FlagNumerazione[2] = 1;
    for (const Caso& c : casi) {
        const Elemento el = Plinto(c.codice, 10, 20, c.sx, c.sy, 40, c.angolo);
        const auto pali = PaliInPianta(el);
        ASSERT_EQ(pali.size(), c.pali.size()) << c.codice;
        for (std::size_t k = 0; k < pali.size(); ++k) {
            EXPECT_EQ(pali[k].numero, c.pali[k].numero) << c.codice << " pile " << k + 1;
            EXPECT_NEAR(pali[k].x, 10 + c.pali[k].dx, 2e-3) << c.codice << " pile " << k + 1;
            EXPECT_NEAR(pali[k].y, 20 + c.pali[k].dy, 2e-3) << c.codice << " pile " << k + 1;
        }
        // Drawn: one circle of radius D/2 per pile in the cap colour, a number
        // for each numbered pile, centred on the pile.
        pic.Svuota();
        DisegnaPlintoSuPali(el, kSelezionati);
        std::vector<std::string> numeri;
        for (const auto& p : c.pali)
            if (p.numero) numeri.push_back(std::to_string(p.numero));
        EXPECT_EQ(pic.Testi(), numeri) << c.codice;
        const auto cerchi = pic.Di(Primitiva::Tipo::Cerchio);
        const auto pileCircles = std::count_if(cerchi.begin(), cerchi.end(), [](const Primitiva& p) { return p.raggio == 20; });
        EXPECT_EQ(static_cast<std::size_t>(pileCircles), c.pali.size()) << c.codice;
    }
}

TEST_F(Pianta, PileNumberIsCentredOnThePile) {
    Imp.FlagNumerazione[2] = 1;
    DisegnaPalo(3, 0, 0, 60, kElementi);
    const auto t = pic.Di(Primitiva::Tipo::Testo);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].punti[0], (PuntoVideo{197, 143}));  // (px - 3n, py - 7)
    EXPECT_EQ(t[0].colore, kNodi);
    Imp.FlagNumerazione[2] = 0;
    pic.Svuota();
    DisegnaPalo(3, 0, 0, 0, kElementi);
    EXPECT_TRUE(pic.Testi().empty());
    ASSERT_EQ(pic.Di(Primitiva::Tipo::Cerchio).size(), 1u);
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Cerchio)[0].raggio, 0);
}

TEST_F(Pianta, HexagonOfPlp6AndNodeMarkOfAnUnknownCap) {
    DisegnaPlintoSuPali(Plinto("PLP 6", 0, 0, 100, 0, 40), kElementi);
    const auto linee = pic.Di(Primitiva::Tipo::Linea);
    ASSERT_GE(linee.size(), 6u);
    // H1 (-57.3205, -56.188) to H2, H3 (-20, 77.735) to H4 (20, 77.735).
    EXPECT_NEAR(linee[0].punti[0].x, 200 - 57.3205, 1e-3);
    EXPECT_NEAR(linee[0].punti[0].y, 150 + 56.188, 1e-3);
    EXPECT_NEAR(linee[2].punti[0].x, 180, 1e-3);
    EXPECT_NEAR(linee[2].punti[0].y, 150 - 77.735, 1e-3);
    EXPECT_NEAR(linee[2].punti[1].x, 220, 1e-3);

    for (Integer tv : {0, 1}) {
        pic.Svuota();
        ui::StatoFinestra().TipoVista = tv;
        DisegnaPlintoSuPali(Plinto("PLP 11", 0, 0, 100, 0, 40), kElementi);
        EXPECT_EQ(pic.Di(Primitiva::Tipo::Linea).size(), tv == 0 ? 4u : 0u);
        EXPECT_EQ(Conta(Primitiva::Tipo::Cerchio, kNodi), tv == 0 ? 1u : 0u);
        EXPECT_EQ(pic.registro.size(), tv == 0 ? 5u : 0u);
    }
}

TEST_F(Pianta, FillOfEachKindAndTheFillStyleAfterwards) {
    Elemento incrociata = Quadro("TRV", 0, 0, 100);
    std::swap(incrociata.Vertici[1], incrociata.Vertici[2]);
    const Long iTrv = Aggiungi(incrociata);
    const Long iPal = Aggiungi(Plinto("PAL", 10, 10, 0, 0, 50));
    const Long iPlp = Aggiungi(Plinto("PLP 5", 0, 0, 100, 0, 40));
    const Long iBad = Aggiungi(Plinto("PLP 3", 0, 0, 100, 0, 40));
    const Long iAltro = Aggiungi(Quadro("XYZ", 0, 0, 10));
    for (Long i : {iTrv, iPal, iPlp, iBad, iAltro, Long{0}, Long{99}}) {
        pic.Svuota();
        pic.ImpostaStileRiempimento(4);
        ColoraElemento(i, kSelezionati);
        const bool valido = i >= 1 && i <= Mod.NumElementi;
        EXPECT_EQ(pic.Stato().stileRiempimento, valido ? kRiempimentoTrasparente : 4) << i;
        for (const Primitiva& p : pic.registro) {
            EXPECT_EQ(p.stato.stileRiempimento, kRiempimentoPieno) << i;
            EXPECT_EQ(p.stato.coloreRiempimento, kSelezionati) << i;
        }
    }
    pic.Svuota();
    ColoraElemento(iTrv, kSelezionati);
    const auto poli = pic.Di(Primitiva::Tipo::Poligono);
    ASSERT_EQ(poli.size(), 1u);
    // Corners in their stored (crossing) order, whole pixels.
    EXPECT_EQ(poli[0].punti, (std::vector<PuntoVideo>{{150, 100}, {250, 200}, {250, 100}, {150, 200}}));
    pic.Svuota();
    ColoraElemento(iPlp, kSelezionati);
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Cerchio).size(), 2u);
    pic.Svuota();
    ColoraElemento(iBad, kSelezionati);
    ColoraElemento(iAltro, kSelezionati);
    EXPECT_TRUE(pic.Di(Primitiva::Tipo::Cerchio).empty());
    EXPECT_TRUE(pic.Di(Primitiva::Tipo::Poligono).empty());
}

TEST_F(Pianta, ModelMarksOnlyInTheModelDisplay) {
    Aggiungi(Trave(-100, 0, 100, 0));
    Aggiungi(Quadro("PLN", 0, 100, 60));
    Aggiungi(Plinto("PAL", 50, -50, 0, 0, 40));
    for (Integer tv : {0, 1, 18}) {
        pic.Svuota();
        ui::StatoFinestra().TipoVista = tv;
        DisegnaPianta();
        // Node marks (beam 2, plinth 1, pile 1) and rigid-link marks (beam 2,
        // plinth 1) are circles of radius 2; the pile ring has radius 8.
        EXPECT_EQ(Conta(Primitiva::Tipo::Cerchio, kNodi), tv == 0 ? 4u : 0u) << tv;
        const auto cerchi = pic.Di(Primitiva::Tipo::Cerchio);
        EXPECT_EQ(std::count_if(cerchi.begin(), cerchi.end(), [](const Primitiva& p) { return p.raggio == 8; }),
                  tv == 0 ? 1 : 0) << tv;
        EXPECT_EQ(Conta(Primitiva::Tipo::Cerchio, kTratti), tv == 0 ? 3u : 0u) << tv;
        // Outlines, beam axis and rigid links, the plinth box and the pile at
        // scale stay in every mode.
        EXPECT_EQ(Conta(Primitiva::Tipo::Linea, kTratti), tv == 0 ? 3u : 2u) << tv;
        EXPECT_EQ(Conta(Primitiva::Tipo::Rettangolo, kElementi), 1u) << tv;
        EXPECT_EQ(Conta(Primitiva::Tipo::Linea, kElementi), 1u) << tv;  // the beam axis
        const auto contorni = pic.Di(Primitiva::Tipo::Spezzata);
        ASSERT_EQ(contorni.size(), 2u) << tv;  // beam and plinth outlines, closed
        EXPECT_TRUE(contorni[0].chiusa);
        EXPECT_EQ(contorni[0].punti, (std::vector<PuntoVideo>{{100, 135}, {300, 135}, {300, 165}, {100, 165}}));
        EXPECT_EQ(contorni[0].stato.spessore, 1);
        EXPECT_EQ(pic.Stato().stileRiempimento, kRiempimentoTrasparente);
        EXPECT_FALSE(pic.Stato().persistente);
        for (const Primitiva& p : pic.registro) EXPECT_TRUE(p.stato.persistente);
    }
}

TEST_F(Pianta, SelectionColours) {
    struct Caso {
        Long sel, colore;
    } casi[] = {{0, kElementi}, {1, kSelezionati}, {-2, kEvidenziati}, {2, kSelEvid}, {5, kElementi}, {-1, kElementi}};
    for (const Caso& c : casi) {
        Mod = Modello{};
        Elemento t = Trave(-100, 0, 100, 0);
        t.Selezionato = c.sel;
        Aggiungi(t);
        pic.Svuota();
        DisegnaPianta();
        EXPECT_EQ(Conta(Primitiva::Tipo::Linea, c.colore), 1u) << c.sel;  // axis
        EXPECT_EQ(Conta(Primitiva::Tipo::Spezzata, c.colore), 1u) << c.sel;  // outline
        EXPECT_EQ(Conta(Primitiva::Tipo::Linea, kTratti), 2u) << c.sel;
        EXPECT_EQ(Conta(Primitiva::Tipo::Cerchio, kNodi), 2u) << c.sel;
    }
}

TEST_F(Pianta, UnknownKindIsNeitherDrawnNorLabelledAndAnEmptyModelIsBackgroundOnly) {
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 1};
    DisegnaPianta();
    ASSERT_EQ(pic.registro.size(), 1u);
    EXPECT_EQ(pic.registro[0].tipo, Primitiva::Tipo::Pulisci);
    Aggiungi(Quadro("ABC", 0, 0, 50));
    Aggiungi(Quadro("trv", 0, 0, 50));
    pic.Svuota();
    DisegnaPianta();
    EXPECT_EQ(pic.registro.size(), 1u);
}

TEST_F(Pianta, Labels) {
    Imp.FlagNumerazione = {0, 1, 0, 1, 1, 0};
    Elemento t = Trave(-100, 0, 100, 0);
    t.Numero = 11;
    t.Nodi = {101, 102, 0, 0};
    Aggiungi(t);
    Elemento p = Plinto("PAL", 50, -50, 0, 0, 40);
    p.Numero = 12;
    p.Nodi = {103, 0, 0, 0};
    p.Gruppo = 7;
    Aggiungi(p);
    Elemento q = Plinto("PLP 4", -50, -50, 0, 0, 40);
    q.Numero = 13;
    q.Nodi = {104, 0, 0, 0};
    q.Gruppo = -3;
    Aggiungi(q);
    DisegnaPianta();
    // Group numbers in the element pass, then element and node numbers.
    EXPECT_EQ(pic.Testi(), (std::vector<std::string>{" 7", "-3", "11", "101", "102", "12", "103", "13", "104"}));
    const auto testi = pic.Di(Primitiva::Tipo::Testo);
    EXPECT_EQ(testi[0].colore, kGruppi);
    EXPECT_EQ(testi[0].punti[0], (PuntoVideo{250 - 2 - 6, 200 - 34 + 8}));
    EXPECT_EQ(testi[2].colore, kTesti);
    EXPECT_EQ(testi[3].colore, kNodi);
    // A pile whose node has another number shows it just below its own, so
    // that both read.
    EXPECT_EQ(testi[5].testo, "12");
    EXPECT_EQ(testi[6].testo, "103");
    EXPECT_GE(testi[6].punti[0].y, testi[5].punti[0].y + testi[5].altezza);
    EXPECT_LE(testi[6].punti[0].y, testi[5].punti[0].y + testi[5].altezza + 3);
}

// No two labels of one pile element meet (overlap, or stand side by side
// closer than a third of a character, where "33" and "2" would read "332"): the
// piles' numbers, the element's number, its node's number and its group
// number, at any scale and turn where the piles' own numbers stand apart.
// A label keeps its place when that is
// clear: the element's number stays under the node of a cap whose piles are
// far apart.
TEST_F(Pianta, LabelsOfOnePileElementStandApart) {
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 0};
    struct Caso {
        const char* codice;
        Single interasse, scala, angolo;
    };
    const Caso casi[] = {
        {"PLP 6", 180, 0.1f, 0},   {"PLP 6", 180, 0.12f, 0}, {"PLP 6", 180, 0.2f, 0},   {"PLP 6", 180, 0.3f, 180},
        {"PLP 6", 180, 0.5f, 90},  {"PLP 6", 180, 2, 0},     {"PLP 5", 100, 0.15f, 90}, {"PLP 7", 150, 0.15f, 0},
        {"PLP 8", 120, 0.2f, 30},  {"PLP 9", 100, 0.25f, 0}, {"PLP 10", 90, 0.2f, 0},  {"PAL", 0, 1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " scale " + std::to_string(c.scala) + " angle " + std::to_string(c.angolo));
        Mod = Modello{};
        Elemento e = Plinto(c.codice, 0, 0, c.interasse, c.interasse * 0.8f, 50, c.angolo);
        e.Numero = 33;
        e.Nodi = {140, 0, 0, 0};
        e.Gruppo = 2;
        Aggiungi(e);
        Vista().FinestraVista = {-200 / c.scala, 200 / c.scala, -150 / c.scala, 150 / c.scala};
        Vista().ScalaFinestra = c.scala;
        pic.Svuota();
        DisegnaPianta();
        const auto testi = pic.Di(Primitiva::Tipo::Testo);
        const auto piante = PaliInPianta(e);
        const auto pali = static_cast<std::size_t>(
            std::count_if(piante.begin(), piante.end(), [](const PaloInPianta& p) { return p.numero != 0; }));
        ASSERT_EQ(testi.size(), pali + 3);
        for (std::size_t i = 0; i < testi.size(); ++i)
            for (std::size_t j = i + 1; j < testi.size(); ++j) {
                const Primitiva &a = testi[i], &b = testi[j];
                const double la = static_cast<double>(a.testo.size()) * a.larghezza;
                const double lb = static_cast<double>(b.testo.size()) * b.larghezza;
                const bool incontro = a.punti[0].x < b.punti[0].x + lb + 2 && b.punti[0].x < a.punti[0].x + la + 2 &&
                                      a.punti[0].y < b.punti[0].y + b.altezza && b.punti[0].y < a.punti[0].y + a.altezza;
                EXPECT_FALSE(incontro) << "'" << a.testo << "' and '" << b.testo << "'";
            }
    }
    // Piles far apart: the number under the node, the group number above it,
    // where they have always been.
    Mod = Modello{};
    Elemento e = Plinto("PLP 6", 0, 0, 180, 0, 50);
    e.Numero = 33;
    e.Nodi = {33, 0, 0, 0};
    e.Gruppo = 2;
    Aggiungi(e);
    Vista().FinestraVista = {-200, 200, -150, 150};
    Vista().ScalaFinestra = 1;
    pic.Svuota();
    DisegnaPianta();
    const auto testi = pic.Di(Primitiva::Tipo::Testo);
    ASSERT_EQ(pic.Testi(), (std::vector<std::string>{" 2", "1", "2", "3", "33"}));
    EXPECT_EQ(testi[0].punti[0], (PuntoVideo{200 - 2 - 6, 150 - 34 + 8}));
    EXPECT_EQ(testi[4].punti[0], (PuntoVideo{200 - 6, 150 + 8}));
}

// Each number is written once: the node of a plinth or pile carries the
// element's own number, and a node shared by a beam, a plinth or several
// mat elements is numbered by each; the same digits within a few pixels of
// each other are written once: where their labels would overlap. A plinth centred on a node of another number
// shows that number below its own, so both read.
TEST_F(Pianta, EachNumberOnceAndBothReadWhereTheyWouldMeet) {
    Imp.FlagNumerazione = {0, 1, 0, 1, 0, 0};
    struct Caso {
        const char* nome;
        std::vector<Elemento> elementi;
        std::vector<std::string> testi;
    };
    const auto plinto = [](Long numero, Long nodo, Single x, Single y) {
        Elemento e = Quadro("PLN", x, y, 100);
        e.Numero = numero;
        e.Nodi = {nodo, 0, 0, 0};
        return e;
    };
    const auto palo = [](const char* tipo, Long numero, Long nodo) {
        Elemento e = Plinto(tipo, 0, 0, 0, 0, 40);
        e.Numero = numero;
        e.Nodi = {nodo, 0, 0, 0};
        return e;
    };
    // Centre 40 pixels off the node: two places, two numbers.
    Elemento eccentrico = plinto(23, 23, 40, 0);
    eccentrico.X1 = 0;
    // Centre 6 pixels across and 4 down from the node: the two labels would
    // lie across each other, so the number is written once.
    Elemento spostato = plinto(22, 22, 6, -4);
    spostato.X1 = 0;
    spostato.Y1 = 0;
    Elemento trave = Trave(-100, 0, 0, 0);
    trave.Numero = 5;
    trave.Nodi = {22, 23, 0, 0};
    const Caso casi[] = {
        {"plinth on its own node", {plinto(23, 23, 0, 0)}, {"23"}},
        {"pile on its own node", {palo("PAL", 12, 12)}, {"12"}},
        {"pile cap on its own node", {palo("PLP 5", 14, 14)}, {"14"}},
        {"beam and plinth at one node", {trave, plinto(23, 23, 0, 0)}, {"5", "22", "23"}},
        {"plinth on a node of another number", {plinto(23, 40, 0, 0)}, {"23", "40"}},
        {"eccentric plinth", {eccentrico}, {"23", "23"}},
        {"plinth set off its own node by a little", {spostato}, {"22"}},
        {"pile on a node of another number: one point", {palo("PAL", 12, 103)}, {"12", "103"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Mod = Modello{};
        for (const Elemento& e : c.elementi) Aggiungi(e);
        pic.Svuota();
        DisegnaPianta();
        EXPECT_EQ(pic.Testi(), c.testi);
    }
    // The plinth's own number keeps its place; the other number lies below
    // it, clear of it.
    Mod = Modello{};
    Aggiungi(plinto(23, 40, 0, 0));
    pic.Svuota();
    DisegnaPianta();
    const auto testi = pic.Di(Primitiva::Tipo::Testo);
    ASSERT_EQ(testi.size(), 2u);
    EXPECT_EQ(testi[0].punti[0], (PuntoVideo{200 - 6, 150 + 8}));
    EXPECT_GE(testi[1].punti[0].y, testi[0].punti[0].y + 16);
    EXPECT_EQ(testi[1].colore, kNodi);
}

// Mat elements sharing nodes number each node once.
TEST_F(Pianta, SharedMatNodesNumberedOnce) {
    Imp.FlagNumerazione = {0, 0, 0, 1, 0, 0};
    Mod.NumNodiPlatee = 6;
    Mod.NodiPlatee.ridimensiona(6);
    const Single xy[6][2] = {{-100, -50}, {0, -50}, {100, -50}, {-100, 50}, {0, 50}, {100, 50}};
    for (Long k = 1; k <= 6; ++k) Mod.NodiPlatee[k] = {static_cast<Long>(k + 70), xy[k - 1][0], xy[k - 1][1]};
    for (const std::array<Long, 4>& nodi : {std::array<Long, 4>{1, 2, 5, 4}, std::array<Long, 4>{2, 3, 6, 5}}) {
        Elemento e = Quadro("PLT", 0, 0, 300);
        e.Nodi = nodi;
        Aggiungi(e);
    }
    DisegnaPianta();
    std::vector<std::string> testi = pic.Testi();
    std::sort(testi.begin(), testi.end());
    EXPECT_EQ(testi, (std::vector<std::string>{"71", "72", "73", "74", "75", "76"}));
}

// A number or label is written only where its box fits the element on the
// screen: at 16 pixels an element number of n characters is 6n wide and 16
// high, a node number 6n by 14; a beam's number 5n long, its node numbers 6n.
TEST_F(Pianta, LabelsOnlyWhereTheyFitTheirElement) {
    Imp.FlagNumerazione = {0, 1, 0, 1, 0, 0};
    struct Caso {
        const char* genere;
        Single lato;  // pixels: side of the square, length of the beam
        Long numero;
        bool numeroScritto;
        Long nodo;
        bool nodoScritto;
    } casi[] = {
        {"PLT", 16, 40, true, 501, false},  {"PLT", 15.5f, 40, false, 5, true},  {"PLT", 18, 40, true, 501, true},
        {"PLT", 29.5f, 12345, false, 5, true}, {"PLT", 30, 12345, true, 5, true}, {"PLT", 4, 1, false, 1, false},
        {"PLN", 16, 40, true, 501, false},  {"PLN", 13, 4, false, 5, false},    {"PLN", 60, 4, true, 5, true},
        {"TRV", 10, 11, true, 101, false},  {"TRV", 9.5f, 11, false, 1, true},  {"TRV", 18, 11, true, 101, true},
    };
    for (const Caso& c : casi) {
        Mod = Modello{};
        pic.Svuota();
        const std::string g = c.genere;
        Elemento e = g == "TRV" ? Trave(-c.lato / 2, 0, c.lato / 2, 0) : Quadro(c.genere, 0, 0, c.lato);
        e.Numero = c.numero;
        if (g == "PLT") {
            Mod.NumNodiPlatee = 1;
            Mod.NodiPlatee.ridimensiona(1);
            Mod.NodiPlatee[1].Numero = c.nodo;
            Mod.NodiPlatee[1].X = -c.lato / 2;
            Mod.NodiPlatee[1].Y = -c.lato / 2;
            e.Nodi = {1, 0, 0, 0};
        } else {
            e.Nodi = {c.nodo, c.nodo, 0, 0};
        }
        Aggiungi(e);
        DisegnaPianta();
        const auto testi = pic.Testi();
        const auto scritto = [&](Long n) { return std::count(testi.begin(), testi.end(), std::to_string(n)) > 0; };
        const std::string caso = g + " " + std::to_string(c.lato) + " " + std::to_string(c.numero);
        EXPECT_EQ(scritto(c.numero), c.numeroScritto) << caso;
        EXPECT_EQ(scritto(c.nodo), c.nodoScritto) << caso;
    }
}

// A 12 x 12 mat of 10 cm elements: seen whole every element is still drawn
// and no number covers it; zoomed in, every number and node number is back,
// each node numbered once however many elements share it.
TEST_F(Pianta, DenseMatSeenWholeShowsItsElementsWithoutNumbers) {
    Imp.FlagNumerazione = {0, 1, 0, 1, 0, 0};
    constexpr int kLato = 12;
    Mod.NumNodiPlatee = (kLato + 1) * (kLato + 1);
    Mod.NodiPlatee.ridimensiona(Mod.NumNodiPlatee);
    const auto nodo = [](int i, int j) { return static_cast<Long>(j * (kLato + 1) + i + 1); };
    for (int j = 0; j <= kLato; ++j)
        for (int i = 0; i <= kLato; ++i) {
            NodoPlatea& n = Mod.NodiPlatee[nodo(i, j)];
            n.Numero = 1000 + nodo(i, j);
            n.X = static_cast<Single>(10 * i);
            n.Y = static_cast<Single>(10 * j);
        }
    for (int j = 0; j < kLato; ++j)
        for (int i = 0; i < kLato; ++i) {
            Elemento e = Quadro("PLT", 10 * i + 5.0f, 10 * j + 5.0f, 10);
            e.Nodi = {nodo(i, j), nodo(i + 1, j), nodo(i + 1, j + 1), nodo(i, j + 1)};
            Aggiungi(e);
        }
    VistaUnitaria(1);
    DisegnaPianta();
    EXPECT_TRUE(pic.Testi().empty());
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Spezzata).size(), static_cast<std::size_t>(kLato * kLato));

    pic.Svuota();
    VistaUnitaria(4);  // 40-pixel elements
    DisegnaPianta();
    EXPECT_EQ(pic.Testi().size(), static_cast<std::size_t>(kLato * kLato + (kLato + 1) * (kLato + 1)));
}

// A legend asked for by the overlay is drawn after every element and label;
// outside a plan drawing it is drawn at once.
TEST_F(Pianta, LegendOfTheOverlayIsDrawnLast) {
    Imp.FlagNumerazione = {0, 1, 0, 1, 0, 0};
    Elemento m = Quadro("PLN", 0, 0, 100);
    m.Numero = 7;
    m.Nodi = {70, 0, 0, 0};
    Aggiungi(m);
    AzioniPianta().DisegnaSovrapposizione = [](Integer) {
        DisegnaLegenda([] { Picture1()->Testo(300, 2, 13, 0, 0, "legenda", 0); });
        Picture1()->Testo(0, 0, 13, 0, 0, "mappa", 0);
    };
    ui::StatoFinestra().TipoVista = 2;
    DisegnaPianta();
    EXPECT_EQ(pic.Testi(), (std::vector<std::string>{"mappa", "7", "70", "legenda"}));
    EXPECT_EQ(pic.registro.back().testo, "legenda");

    pic.Svuota();
    DisegnaLegenda([] { Picture1()->Testo(300, 2, 13, 0, 0, "subito", 0); });
    EXPECT_EQ(pic.Testi(), (std::vector<std::string>{"subito"}));
}

// The colour of a number over a fill: its own where it reads, else black or
// white, whichever stands out from the fill.
struct CasoLeggibile {
    const char* nome;
    Long testo, fondo, atteso;
};
class ColoreLeggibileTest : public ::testing::TestWithParam<CasoLeggibile> {};
TEST_P(ColoreLeggibileTest, StandsOutFromTheFill) {
    const CasoLeggibile& c = GetParam();
    EXPECT_EQ(ColoreLeggibile(c.testo, c.fondo), c.atteso) << c.nome;
}
constexpr Long kAmbra = Rgb(255, 204, 0), kBluScuro = Rgb(0, 0, 153), kNero = Rgb(0, 0, 0),
               kBianco = Rgb(255, 255, 255);
INSTANTIATE_TEST_SUITE_P(
    Casi, ColoreLeggibileTest,
    ::testing::Values(CasoLeggibile{"amber on the yellow band", kAmbra, Rgb(255, 255, 0), kNero},
                      CasoLeggibile{"amber on the orange band", kAmbra, Rgb(255, 210, 0), kNero},
                      CasoLeggibile{"amber on the dark blue band", kAmbra, Rgb(0, 0, 200), kAmbra},
                      CasoLeggibile{"amber on the black background", kAmbra, kNero, kAmbra},
                      CasoLeggibile{"amber on light grey", kAmbra, Rgb(192, 192, 192), kNero},
                      CasoLeggibile{"dark blue on the dark blue band", kBluScuro, Rgb(0, 0, 200), kBianco},
                      CasoLeggibile{"dark blue on the dark red band", kBluScuro, Rgb(200, 0, 0), kBianco},
                      CasoLeggibile{"dark blue on white", kBluScuro, kBianco, kBluScuro},
                      CasoLeggibile{"white on the green band", kBianco, Rgb(0, 255, 0), kNero},
                      CasoLeggibile{"black on black", kNero, kNero, kBianco},
                      CasoLeggibile{"bits above the colour ignored", kAmbra, Rgb(255, 255, 0) | 0x7F000000, kNero}),
    [](const ::testing::TestParamInfo<CasoLeggibile>& i) {
        std::string n = i.param.nome;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Over a result map the element numbers read on every band: a plinth or a
// mat element filled in a light band takes black, one in a dark band or not
// filled keeps the numbers' colour; node numbers keep theirs.
TEST_F(Pianta, NumbersReadOverTheFillOfAResultMap) {
    Imp.FlagNumerazione = {0, 1, 0, 1, 0, 0};
    Imp.ColoreTesti = Rgb(255, 204, 0);
    Elemento giallo = Quadro("PLN", -100, 0, 80);
    giallo.Numero = 12;
    giallo.Nodi = {112, 0, 0, 0};
    Aggiungi(giallo);
    Elemento blu = Quadro("PLN", 100, 0, 80);
    blu.Numero = 13;
    blu.Nodi = {113, 0, 0, 0};
    Aggiungi(blu);
    Elemento platea = Quadro("PLT", 0, 100, 80);
    platea.Numero = 14;
    Aggiungi(platea);
    Elemento libero = Quadro("PLN", 0, -100, 80);
    libero.Numero = 15;
    libero.Nodi = {115, 0, 0, 0};
    Aggiungi(libero);
    Elemento trave = Trave(-150, -140, 150, -140);
    trave.Numero = 16;
    trave.Nodi = {116, 117, 0, 0};
    Aggiungi(trave);
    AzioniPianta().DisegnaSovrapposizione = [](Integer) {
        ColoraElemento(1, Rgb(255, 255, 0));
        ColoraElemento(2, Rgb(0, 0, 200));
        ColoraElemento(3, Rgb(255, 210, 0));
        ColoraElemento(5, Rgb(0, 255, 0));
    };
    ui::StatoFinestra().TipoVista = 12;
    DisegnaPianta();
    std::map<std::string, Long> colori;
    for (const Primitiva& p : pic.Di(Primitiva::Tipo::Testo)) colori[p.testo] = p.colore;
    EXPECT_EQ(colori.at("12"), Rgb(0, 0, 0));
    EXPECT_EQ(colori.at("13"), Rgb(255, 204, 0));
    EXPECT_EQ(colori.at("14"), Rgb(0, 0, 0));
    EXPECT_EQ(colori.at("15"), Rgb(255, 204, 0));
    EXPECT_EQ(colori.at("16"), Rgb(0, 0, 0));
    EXPECT_EQ(colori.at("112"), kNodi);
    // The next drawing without the map: the numbers in their own colour.
    AzioniPianta().DisegnaSovrapposizione = nullptr;
    pic.Svuota();
    DisegnaPianta();
    for (const Primitiva& p : pic.Di(Primitiva::Tipo::Testo)) {
        if (p.testo.size() == 2) {
            EXPECT_EQ(p.colore, Rgb(255, 204, 0)) << p.testo;
        }
    }
}

TEST_F(Pianta, MatElementsNumberedByMacroMatInModesTwoFourAndSix) {
    Imp.FlagNumerazione[1] = 1;
    Imp.FlagNumerazione[3] = 1;
    Mod.NumNodiPlatee = 2;
    Mod.NodiPlatee.ridimensiona(2);
    Mod.NodiPlatee[1].Numero = 501;
    Mod.NodiPlatee[2].Numero = 502;
    Mod.NodiPlatee[2].X = 100;
    Elemento m = Quadro("PLT", 50, 50, 100);
    m.Numero = 40;
    m.NumMacroPlatea = 3;
    m.Nodi = {1, 2, 7, 1};  // 7 lies outside the mat nodes: skipped
    Aggiungi(m);
    for (Integer tv : {0, 1, 2, 3, 4, 6}) {
        pic.Svuota();
        ui::StatoFinestra().TipoVista = tv;
        DisegnaPianta();
        const std::string atteso = tv == 2 || tv == 4 || tv == 6 ? "3" : "40";
        EXPECT_EQ(pic.Testi(), (std::vector<std::string>{atteso, "501", "502", "501"})) << tv;
        EXPECT_EQ(Conta(Primitiva::Tipo::Cerchio, kNodi), tv == 0 ? 3u : 0u) << tv;
    }
}

TEST_F(Pianta, ChosenElementOfTheResultListFilledGrey) {
    constexpr Long grigio = Rgb(192, 192, 192);
    Elemento a = Quadro("PLT", 0, 0, 50);
    a.NumMacroPlatea = 1;
    Elemento b = Quadro("PLT", 50, 0, 50);
    b.NumMacroPlatea = 1;
    Elemento c = Quadro("PLT", 0, 50, 50);
    c.NumMacroPlatea = 2;
    Aggiungi(a);
    Aggiungi(b);
    Aggiungi(c);
    Aggiungi(Trave(-100, -100, 100, -100));
    Aggiungi(Plinto("PAL", 100, 100, 0, 0, 40));
    Mod.ElencoMacroElementi = {0, 1, 3, 4};
    Mod.NumeroMacroElementi = 3;
    Mod.ElencoElementiPali = {0, 5};
    Mod.NumeroElementiPali = 1;
    struct Caso {
        Integer tv, voce;
        std::size_t poligoni, cerchi;
    } casi[] = {{3, 1, 2, 0}, {5, 2, 1, 0}, {7, 3, 1, 0}, {3, 4, 0, 0}, {3, 0, 0, 0}, {23, 1, 0, 1}, {35, 2, 0, 0}, {1, 1, 0, 0}};
    for (const Caso& k : casi) {
        pic.Svuota();
        ui::StatoFinestra().TipoVista = k.tv;
        StatoPianta().VoceComboX = k.voce;
        DisegnaPianta();
        EXPECT_EQ(Conta(Primitiva::Tipo::Poligono, grigio), k.poligoni) << k.tv << "/" << k.voce;
        EXPECT_EQ(Conta(Primitiva::Tipo::Cerchio, grigio), k.cerchi) << k.tv << "/" << k.voce;
    }
}

TEST_F(Pianta, OverlayOfAResultModeIsReachedThroughTheMainWindow) {
    std::vector<Integer> chiamate;
    AzioniPianta().DisegnaSovrapposizione = [&](Integer tv) { chiamate.push_back(tv); };
    for (Integer tv : {0, 1, 3, 12, 22, 23, 32, 35, 36, -1}) {
        ui::StatoFinestra().TipoVista = tv;
        DisegnaPianta();
    }
    EXPECT_EQ(chiamate, (std::vector<Integer>{1, 12, 22, 32}));
}

TEST_F(Pianta, DamagedCoordinatesLeaveTheRestDrawn) {
    Elemento rotta = Trave(-100, 0, 1e30f, 0);
    Aggiungi(rotta);
    Elemento nan = Quadro("PLN", NAN, 0, 50);
    Aggiungi(nan);
    Elemento enorme = Plinto("PAL", 0, 0, 0, 0, 3e38f);
    Aggiungi(enorme);
    Aggiungi(Quadro("PLN", 20, 20, 50));
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 1};
    DisegnaPianta();
    // The last plinth is drawn whole: its box and its number.
    const auto rett = pic.Di(Primitiva::Tipo::Rettangolo);
    ASSERT_FALSE(rett.empty());
    EXPECT_EQ(rett.back().punti[0], (PuntoVideo{227, 137}));
    for (const Primitiva& p : pic.registro)
        for (const PuntoVideo& q : p.punti) {
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
            EXPECT_LE(std::fabs(q.x), Superficie::kMargine + 400);
            EXPECT_LE(std::fabs(q.y), Superficie::kMargine + 300);
        }
}

}  // namespace
}  // namespace vantora::pianta::test
