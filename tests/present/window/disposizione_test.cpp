#include "present/window/disposizione.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantora::ui {
namespace {

using L = Laterale;
using C = Collocazione;
constexpr std::nullopt_t n = std::nullopt;

std::string Testo(const std::optional<C>& c) {
    if (!c) return "-";
    auto v = [](const std::optional<double>& x) { return x ? std::to_string(*x) : std::string("_"); };
    return v(c->sinistra) + "," + v(c->alto) + "," + v(c->larghezza) + "," + v(c->altezza);
}

struct Riga {
    Integer stato;
    RettangoloCliente cliente;
    std::map<L, C> posti;  // every other control: not placed
};


TEST(DisposizioneTest, EveryControlPerStateForTwoClientSizes) {
    const MisureControlli m;  // 21, 25, 25
    // Client area below a ribbon 130 pixels high: 1000 x 600, and an odd
    // height of 701 (halves kept).
    const RettangoloCliente a{0, 130, 1000, 730};
    const RettangoloCliente b{4, 130, 1205, 831};
    const std::vector<Riga> righe = {
        {0, a, {{L::Picture1, C{0, 130, 1000, 600}}}},
        {1, a, {{L::Picture1, C{0, 130, 560, 600}}, {L::RichTextBox1, C{560, 130, 440, 600}}}},
        {1, b, {{L::Picture1, C{4, 130, 761, 701}}, {L::RichTextBox1, C{765, 130, 440, 701}}}},
        {3, a,
         {{L::Picture1, C{0, 130, 480, 600}},
          {L::ComboBoxX, C{480, 130, 520, n}},
          {L::RichTextBox1, C{480, 151, 520, 279}},
          {L::PictureGraf, C{480, 430, 520, 300}}}},
        {3, b,
         {{L::Picture1, C{4, 130, 681, 701}},
          {L::ComboBoxX, C{685, 130, 520, n}},
          {L::RichTextBox1, C{685, 151, 520, 329.5}},
          {L::PictureGraf, C{685, 480.5, 520, 350.5}}}},
        {4, b,
         {{L::Picture1, C{4, 130, 891, 701}},
          {L::ComboBoxX, C{895, 130, 310, n}},
          {L::RichTextBox1, C{895, 151, 310, 680}}}},
        {5, a, {{L::Picture1, C{0, 130, 690, 600}}, {L::RichTextBox1, C{690, 130, 310, 600}}}},
        {6, b,
         {{L::Picture1, C{4, 130, 681, 701}},
          {L::ComboBoxX, C{685, 130, 260, n}},
          {L::ComboBoxY, C{945, 130, 260, n}},
          {L::RichTextBox1, C{685, 151, 520, 329.5}},
          {L::PictureGraf, C{685, 480.5, 520, 350.5}}}},
        {7, b,
         {{L::Picture1, C{4, 130, 681, 701}},
          {L::Command1, C{685, 130, 495, n}},
          {L::Command3, C{1180, 130, n, n}},
          {L::RichTextBox1, C{685, 155, 270, 325.5}},
          {L::PictureGraf, C{955, 155, 250, 325.5}},
          {L::RichTextBox2, C{685, 480.5, 520, 350.5}}}},
        {8, a,
         {{L::Picture1, C{0, 130, 700, 600}},
          {L::Command1, C{700, 130, 137.5, n}},
          {L::Command2, C{837.5, 130, 137.5, n}},
          {L::Command3, C{975, 130, n, n}},
          {L::PictureGraf, C{700, 155, 300, 255}},
          {L::RichTextBox1, C{700, 410, 300, 180}},
          {L::PropertyGrid1, C{700, 590, 300, 140}}}},
        {9, a,
         {{L::Picture1, C{0, 130, 480, 600}},
          {L::ComboBoxX, C{480, 130, 172, n}},
          {L::Combo1, C{652, 130, 172, n}},
          {L::ComboBoxY, C{824, 130, 172, n}},
          {L::RichTextBox1, C{480, 151, 520, 279}},
          {L::PictureGraf, C{480, 430, 520, 300}}}},
        {2, a, {}},
        {10, a, {}},
        {-1, a, {}},
    };
    for (const Riga& r : righe) {
        const Disposizione d = Ridisposizione(r.stato, r.cliente, m);
        for (std::size_t k = 0; k < kNumeroLaterali; ++k) {
            const L c = static_cast<L>(k);
            const auto it = r.posti.find(c);
            const std::optional<C> atteso = it == r.posti.end() ? std::nullopt : std::optional<C>(it->second);
            EXPECT_EQ(Testo(d[c]), Testo(atteso)) << "state " << r.stato << " " << NomeLaterale(c);
        }
    }
}

TEST(DisposizioneTest, VisibilityTable) {
    // RichTextBox1 PictureGraf ComboBoxX ComboBoxY RichTextBox2 Command1
    // Command2 Command3 PropertyGrid1 Combo1 ko kv kpunta TEN
    const std::vector<std::pair<Integer, std::string>> righe = {
        {0, "nnnnnnnnnn----"}, {1, "ynnnnnnnnn----"}, {5, "ynnnnnnnnn----"}, {3, "yyynnnnnnn----"},
        {4, "ynynnnnnnn----"}, {6, "yyyynnnnnn----"}, {7, "yynnyynynnnnnn"}, {8, "yynnnyyyynnnnn"},
        {9, "yyyynnnnnyyynn"}, {2, "--------------"}, {10, "--------------"}, {-1, "--------------"},
    };
    const L ordine[] = {L::RichTextBox1, L::PictureGraf,   L::ComboBoxX,    L::ComboBoxY,       L::RichTextBox2,
                        L::Command1,     L::Command2,      L::Command3,     L::PropertyGrid1,   L::Combo1,
                        L::PC1_label_ko, L::PC1_label_kv,  L::PC1_label_kpunta, L::PC1_label_TEN};
    for (const auto& [stato, atteso] : righe) {
        const Visibilita v = FinestreGeo(stato);
        std::string s;
        for (L c : ordine) {
            const auto& x = v[static_cast<std::size_t>(c)];
            s += !x ? '-' : *x ? 'y' : 'n';
        }
        EXPECT_EQ(s, atteso) << "state " << stato;
        EXPECT_FALSE(v[static_cast<std::size_t>(L::Picture1)].has_value());
    }
    // The relayout of state 3 hides the four chart labels after placing.
    const Visibilita tre = Ridisposizione(3, {0, 0, 900, 600}, {}).visibile;
    for (L e : {L::PC1_label_ko, L::PC1_label_kv, L::PC1_label_kpunta, L::PC1_label_TEN})
        EXPECT_EQ(tre[static_cast<std::size_t>(e)], std::optional<bool>(false)) << NomeLaterale(e);
}

TEST(DisposizioneTest, WidthGoesToThePlanAndTheGridTakesTheRest) {
    // State 1: every added pixel goes to the plan view.
    for (Long larghezza : {900, 901, 1600}) {
        const Disposizione d = Ridisposizione(1, {0, 100, larghezza, 700}, {});
        EXPECT_EQ(d[L::RichTextBox1]->larghezza, 440);
        EXPECT_EQ(d[L::Picture1]->larghezza, larghezza - 440);
    }
    // State 8: a client 700 high with 25-pixel buttons gives a 240-pixel grid.
    EXPECT_EQ(Ridisposizione(8, {0, 50, 1000, 750}, {}).posto[static_cast<std::size_t>(L::PropertyGrid1)]->altezza,
              240);
    // Read-back sizes are used: taller buttons push the column down.
    const Disposizione alti = Ridisposizione(7, {0, 0, 1000, 600}, {30, 40, 31});
    EXPECT_EQ(alti[L::Command1]->larghezza, 489);
    EXPECT_EQ(alti[L::Command3]->sinistra, 480 + 489);
    EXPECT_EQ(alti[L::RichTextBox1]->alto, 40);
    EXPECT_EQ(Ridisposizione(3, {0, 0, 1000, 600}, {30, 40, 31})[L::RichTextBox1]->altezza, 270);
}

TEST(DisposizioneTest, TooSmallAClientClampsAtZero) {
    // Narrower than the column: the plan has no width and the column starts
    // at the left edge.
    const Disposizione stretta = Ridisposizione(3, {10, 120, 310, 520}, {});
    EXPECT_EQ(Testo(stretta[L::Picture1]), Testo(C{10, 120, 0, 400}));
    EXPECT_EQ(Testo(stretta[L::ComboBoxX]), Testo(C{10, 120, 520, n}));
    // State 8 lower than 435 plus the buttons: the grid has no height.
    const Disposizione bassa = Ridisposizione(8, {0, 100, 1000, 500}, {});
    EXPECT_EQ(bassa[L::PropertyGrid1]->altezza, 0);
    // A ribbon taller than the window: nothing negative anywhere.
    for (Integer stato : {0, 1, 3, 4, 5, 6, 7, 8, 9}) {
        const Disposizione d = Ridisposizione(stato, {0, 300, 200, 250}, {21, 25, 600});
        for (const auto& p : d.posto) {
            if (!p) continue;
            if (p->larghezza) {
                EXPECT_GE(*p->larghezza, 0) << stato;
            }
            if (p->altezza) {
                EXPECT_GE(*p->altezza, 0) << stato;
            }
        }
    }
}

}  // namespace
}  // namespace vantora::ui
