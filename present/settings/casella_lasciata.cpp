/*
 * Settles what a numeric box shows when the user leaves it and which value is later stored, so
 * that a refused text is replaced by the current setting and an untouched one costs no precision.
 */
#include "present/settings/casella_lasciata.h"

#include "core/numtext.h"
#include "core/platform/messages.h"

namespace vantora::ui {

namespace {

// A caption laid out with runs of blanks reads with one blank in a message.
std::string UnSoloSpazio(const std::string& testo) {
    std::string s;
    for (char c : testo) {
        // Blanks at the start are dropped too, because s is still empty there: "  D   [mm]"
        // becomes "D [mm]".
        if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
        s += c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

CasellaLasciata LasciaCasellaNumerica(const std::string& didascalia, const std::string& testo,
                                      const IntervalloFisico& intervallo, double impostazione, int decimali) {
    double v = 0;
    if (TestoNelIntervalloMostrato(testo, intervallo, decimali, v)) return {FormattaNumero(v, decimali), {}};
    return {FormattaNumero(impostazione, decimali), CampoNonValido(UnSoloSpazio(didascalia), testo, intervallo)};
}

Single ValoreConfermato(const std::string& testo, const std::string& mostrato, Single memorizzato) {
    // The texts are compared, not the numbers: a stored 1.234 shown as 1.23 stays 1.234 until the
    // text differs.
    return testo == mostrato ? memorizzato : ValoreCasella(testo);
}

void MostraRifiuto(const std::string& rifiuto) {
    if (!rifiuto.empty()) MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
}

}  // namespace vantora::ui
