/*
 * Reads back the vertical or horizontal check ratio of one pile from the stored capacity results.
 * Both queries pass through Calcolato first, so an element without results answers -1 silently;
 * only then do they index the pile and combination arrays, inside a try block that turns an index
 * outside them into a message and the same -1.
 */
#include "piles/capacity/ratio_queries.h"

#include <cmath>
#include <exception>

#include "core/results.h"
#include "piles/capacity/pile_errors.h"
#include "piles/capacity/pile_records.h"

namespace vantora {

namespace {

const char* const kTagRapporti = "Error MinMaxN - ";
constexpr Single kSogliaMarca = 0.00001f;
constexpr Single kMinimoOrizzontale = 0.0001f;

// The record at k when it was calculated; nullptr otherwise (no record, or
// no pile array).
const RisultatoPali* Calcolato(Long k) {
    const RisultatoPali* r = RisultatoPaliPosizione(k);
    if (r == nullptr || k < 1 || !RisultatoPaliCalcolato(*r)) return nullptr;
    return r;
}

}  // namespace

Single RapportoVerticalePalo(Long k, Integer p, Integer c) {
    const RisultatoPali* r = Calcolato(k);
    if (r == nullptr) return kRapportoPaloNonDisponibile;
    try {
        const RisultatoPalo& palo = r->Pali[p];
        Single risposta = 0;
        if (palo.SforzoAssiale[c] < 0) {
            const Single rc = palo.RapportoCompressione[c];
            // The mark is matched within 0.00001 and leaves the answer at 0; passed on as it is,
            // -1 would read as a ratio that could not be fetched.
            if (std::fabs(rc + 1.0f) > kSogliaMarca) risposta = rc;
        } else {
            risposta = palo.RapportoTrazione[c];
        }
        return risposta;
    } catch (const std::exception& e) {
        MostraErrorePalo(kTagRapporti, e);
        return kRapportoPaloNonDisponibile;
    }
}

Single RapportoOrizzontalePalo(Long k, Integer p, Integer c) {
    const RisultatoPali* r = Calcolato(k);
    if (r == nullptr) return kRapportoPaloNonDisponibile;
    try {
        Single risposta = r->Pali[p].RapportoOrizzontale[c];
        // Lifting the mark -1 to the minimum keeps a negative answer reserved for unavailable
        // results.
        if (risposta < kMinimoOrizzontale) risposta = kMinimoOrizzontale;
        return risposta;
    } catch (const std::exception& e) {
        MostraErrorePalo(kTagRapporti, e);
        return kRapportoPaloNonDisponibile;
    }
}

}  // namespace vantora
