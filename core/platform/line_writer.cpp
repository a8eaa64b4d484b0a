/*
 * Turns numbers into text fields and pads fields into zoned lines; Contenuto hands the collected
 * lines to UnisciRighe in one call.
 */
#include "core/platform/line_writer.h"

#include "core/numtext.h"
#include "core/platform/text.h"

namespace vantora {

std::string CampoIntero(long long valore) {
    std::string s = std::to_string(valore);  // integer text: locale-independent
    // A negative number's minus sign already fills this place.
    if (valore >= 0) s.insert(s.begin(), ' ');
    s += ' ';
    return s;
}

std::string CampoReale(double valore, int decimali) { return FormattaNumero(valore, decimali); }

std::string InZone(const std::vector<std::string>& campi) {
    std::string riga;
    std::size_t colonne = 0;  // width of `riga` in characters
    for (std::size_t i = 0; i < campi.size(); ++i) {
        if (i > 0) {
            // Width 13 gives 14, but width 14 gives 28: a field that exactly fills its zone skips
            // the next one.
            std::size_t inizio = ((colonne + 1 + 13) / 14) * 14;  // next zone start, one blank at least
            riga.append(inizio - colonne, ' ');
            colonne = inizio;
        }
        riga += campi[i];
        colonne += LunghezzaCp1252(campi[i]);
    }
    return riga;
}

std::string FileTesto::Contenuto() const { return UnisciRighe(righe_); }

}  // namespace vantora
