#include "present/window/disposizione.h"

#include <algorithm>

namespace vantora::ui {
namespace {

using L = Laterale;

double Positivo(double v) { return std::max(0.0, v); }

}  // namespace

const char* NomeLaterale(Laterale c) {
    static constexpr const char* kNomi[kNumeroLaterali] = {
        "Picture1", "RichTextBox1", "RichTextBox2", "PictureGraf",   "ComboBoxX",
        "ComboBoxY", "Combo1",      "Command1",     "Command2",      "Command3",
        "PropertyGrid1", "PC1_label_ko", "PC1_label_kv", "PC1_label_kpunta", "PC1_label_TEN"};
    return kNomi[static_cast<std::size_t>(c)];
}

Visibilita FinestreGeo(Integer stato) {
    Visibilita v{};
    // State 2 is set by no command and, like a state outside 0 to 9,
    // touches nothing.
    if (stato < 0 || stato > 9 || stato == 2) return v;
    // RichTextBox1, PictureGraf, ComboBoxX, ComboBoxY, RichTextBox2,
    // Command1, Command2, Command3, PropertyGrid1, Combo1.
    static constexpr L kOrdine[10] = {L::RichTextBox1, L::PictureGraf, L::ComboBoxX, L::ComboBoxY,
                                      L::RichTextBox2, L::Command1,    L::Command2,  L::Command3,
                                      L::PropertyGrid1, L::Combo1};
    static constexpr const char* kTabella[10] = {
        "nnnnnnnnnn",  // 0
        "ynnnnnnnnn",  // 1
        "----------",  // 2 (not used)
        "yyynnnnnnn",  // 3
        "ynynnnnnnn",  // 4
        "ynnnnnnnnn",  // 5
        "yyyynnnnnn",  // 6
        "yynnyynynn",  // 7
        "yynnnyyyyn",  // 8
        "yyyynnnnny",  // 9
    };
    for (int k = 0; k < 10; ++k) v[static_cast<std::size_t>(kOrdine[k])] = kTabella[stato][k] == 'y';
    const auto etichette = [&v](L a, L b, bool visibile) {
        v[static_cast<std::size_t>(a)] = visibile;
        v[static_cast<std::size_t>(b)] = visibile;
    };
    if (stato == 7 || stato == 8) {
        etichette(L::PC1_label_ko, L::PC1_label_kv, false);
        etichette(L::PC1_label_kpunta, L::PC1_label_TEN, false);
    } else if (stato == 9) {
        etichette(L::PC1_label_ko, L::PC1_label_kv, true);
        etichette(L::PC1_label_kpunta, L::PC1_label_TEN, false);
    }
    return v;
}

double LarghezzaColonna(Integer stato) {
    switch (stato) {
        case 1: return 440;
        case 3: case 6: case 7: case 9: return 520;
        case 4: case 5: return 310;
        case 8: return 300;
        default: return 0;
    }
}

Disposizione Ridisposizione(Integer stato, const RettangoloCliente& c, const MisureControlli& m) {
    Disposizione d;
    d.visibile = FinestreGeo(stato);
    if (stato < 0 || stato > 9 || stato == 2) return d;
    auto metti = [&d](L controllo, std::optional<double> x, std::optional<double> y, std::optional<double> w,
                      std::optional<double> h) {
        if (w) w = Positivo(*w);
        if (h) h = Positivo(*h);
        d.posto[static_cast<std::size_t>(controllo)] = Collocazione{x, y, w, h};
    };
    const double L0 = c.sinistra, T = c.alto;
    const double W = Positivo(static_cast<double>(c.destra) - c.sinistra);
    const double H = Positivo(static_cast<double>(c.basso) - c.alto);
    const double K = LarghezzaColonna(stato);
    if (stato == 0) {
        metti(L::Picture1, L0, T, W, H);
        return d;
    }
    const double P = Positivo(W - K);
    const double X = L0 + P;
    const double hX = m.altezzaComboBoxX, h1 = m.altezzaCommand1, w3 = m.larghezzaCommand3;
    const double meta = H / 2;
    metti(L::Picture1, L0, T, P, H);
    switch (stato) {
        case 1:
        case 5: metti(L::RichTextBox1, X, T, K, H); break;
        case 3:
            metti(L::ComboBoxX, X, T, 520, std::nullopt);
            metti(L::RichTextBox1, X, T + hX, 520, meta - hX);
            metti(L::PictureGraf, X, T + meta, 520, meta);
            for (L e : {L::PC1_label_ko, L::PC1_label_kv, L::PC1_label_kpunta, L::PC1_label_TEN})
                d.visibile[static_cast<std::size_t>(e)] = false;
            break;
        case 4:
            metti(L::ComboBoxX, X, T, 310, std::nullopt);
            metti(L::RichTextBox1, X, T + hX, 310, H - hX);
            break;
        case 6:
            metti(L::ComboBoxX, X, T, 260, std::nullopt);
            metti(L::ComboBoxY, X + 260, T, 260, std::nullopt);
            metti(L::RichTextBox1, X, T + hX, 520, meta - hX);
            metti(L::PictureGraf, X, T + meta, 520, meta);
            break;
        case 7: {
            const double w1 = Positivo(520 - w3);
            metti(L::Command1, X, T, w1, std::nullopt);
            metti(L::Command3, X + w1, T, std::nullopt, std::nullopt);
            metti(L::RichTextBox1, X, T + h1, 270, meta - h1);
            metti(L::PictureGraf, X + 270, T + h1, 250, meta - h1);
            metti(L::RichTextBox2, X, T + meta, 520, meta);
            break;
        }
        case 8: {
            const double w1 = Positivo((300 - w3) / 2);
            metti(L::Command1, X, T, w1, std::nullopt);
            metti(L::Command2, X + w1, T, w1, std::nullopt);
            metti(L::Command3, X + 2 * w1, T, std::nullopt, std::nullopt);
            metti(L::PictureGraf, X, T + h1, 300, 255);
            metti(L::RichTextBox1, X, T + h1 + 255, 300, 180);
            metti(L::PropertyGrid1, X, T + h1 + 435, 300, H - 435 - h1);
            break;
        }
        case 9:
            metti(L::ComboBoxX, X, T, 172, std::nullopt);
            metti(L::Combo1, X + 172, T, 172, std::nullopt);
            metti(L::ComboBoxY, X + 344, T, 172, std::nullopt);
            metti(L::RichTextBox1, X, T + hX, 520, meta - hX);
            metti(L::PictureGraf, X, T + meta, 520, meta);
            break;
        default: break;
    }
    return d;
}

}  // namespace vantora::ui
