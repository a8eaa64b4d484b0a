/*
 * Turns a record's design resistances into utilisation ratios and a single summed result code, and
 * tells the readers of the result table which records hold real values. A run first sizes the
 * table, then each combination either gets a blank record with its code or has its resistances
 * filled in and then checked. A ratio of -1 marks a check that could not be made, and the
 * predicates rely on that mark together with the code and the note.
 */
#include "shallow/bearing/bearing_record.h"

#include <algorithm>
#include <cmath>

#include "core/model.h"

namespace vantora {
namespace {

// num / den in single precision; false when den is not above 0 (a
// resistance below 0 only comes out of a trapped failure upstream) or the
// quotient does not fit a finite single: the check cannot be made.
bool Rapporto(Single num, Single den, Single& out) {
    // Written as a negated comparison so that a NaN divisor is refused too; on failure `out` is
    // not written, so the caller sets the mark itself.
    if (!(den > 0.0f)) return false;
    const double q = static_cast<double>(num) / static_cast<double>(den);
    const Single s = static_cast<Single>(q);
    if (!std::isfinite(s)) return false;
    out = s;
    return true;
}

}  // namespace

// Codes 2 and 6 are absent because those records still carry sliding resistances to check.
bool ErroreElementoPortanza(Long codice) {
    switch (codice) {
        case kCodiceBMaggioreLT:
        case kCodicePhiBase:
        case kCodiceCuBase:
        case kCodiceDimensioneNulla:
        case kCodicePhiCuneo:
        case kCodiceCuCuneo:
        case kCodiceCuneoOltre:
        case kCodiceBaseOltre: return true;
        default: return false;
    }
}

void InizializzaRisultatoSup(Long elemento, Integer combinazione, Long codice) {
    RisultatoPortanza& r = Ris.RisultatiPortanza(elemento, combinazione);
    // A nonzero Elemento marks the cell as written; the run's scan for computed combinations skips
    // cells where it is 0.
    r.Elemento = elemento;
    r.Nota.clear();
    r.CodiceErrore = codice;
    r.QlimC = 0;
    r.QlimQ = 0;
    r.QlimG = 0;
    r.QresP = 0;
    r.SigmaLitostatica = 0;
    r.Qlim = 0;
    r.TLlim = 0;
    r.TBlim = 0;
    r.RapportoTB = kRapportoNonCalcolabile;
    r.RapportoTL = kRapportoNonCalcolabile;
    r.RapportoQ = kRapportoNonCalcolabile;
}

bool CombinazioneNonCalcolata(const RisultatoPortanza& r) {
    if (r.CodiceErrore == kCodiceTrazione || r.CodiceErrore == kCodiceEccentricitaPlinto ||
        ErroreElementoPortanza(r.CodiceErrore))
        return true;
    // Code 0 is needed here: a computed record whose three resistances are all null also has three
    // ratios of -1, but its code is 9 + 10 + 11 = 30.
    return r.CodiceErrore == kCodiceCalcolato && r.RapportoQ == kRapportoNonCalcolabile &&
           r.RapportoTL == kRapportoNonCalcolabile && r.RapportoTB == kRapportoNonCalcolabile;
}

bool PortanzaNonCalcolata(const RisultatoPortanza& r) {
    return CombinazioneNonCalcolata(r) || (r.RapportoQ == kRapportoNonCalcolabile && r.Nota.empty());
}

const RisultatoPortanza& RecordPortanza(Long riga, Long colonna) {
    static const RisultatoPortanza mancante = [] {
        RisultatoPortanza r;
        r.RapportoTB = kRapportoNonCalcolabile;
        r.RapportoTL = kRapportoNonCalcolabile;
        r.RapportoQ = kRapportoNonCalcolabile;
        return r;
    }();
    const auto& t = Ris.RisultatiPortanza;
    // Both upper bounds are valid indices, hence > and not >=.
    if (riga < 0 || colonna < 0 || riga > t.righe() || colonna > t.colonne()) return mancante;
    return t(riga, colonna);
}

void DimensionaRisultatiPortanza() {
    const Long righe = std::max<Long>(Mod.NumElementi, 0);
    Long colonne = 0;
    const Long ultimo = std::min<Long>(righe, Mod.Elementi.limite());
    for (Long i = 0; i <= ultimo; ++i) colonne = std::max(colonne, Mod.Elementi[i].NumComb);
    // A mat's results sit in the row of its first element but use the columns of CombMacroPlatee,
    // which may outnumber that element's own.
    colonne = std::max(colonne, Mod.CombMacroPlatee.colonne());
    Ris.RisultatiPortanza.ridimensiona(righe, colonne);
}

void VerificaRisultato(RisultatoPortanza& r, bool conPortanza, Single qMax, Single tb, Single tl) {
    // After a trapped failure the code says so alone; the ratios still tell
    // which checks fail.
    const bool somma = r.CodiceErrore != kCodiceErroreCalcolo;
    Long c = r.CodiceErrore;

    // When skipped, RapportoQ keeps what the caller stored, so it must be set to -1 beforehand.
    if (conPortanza) {
        if (!Rapporto(std::fabs(qMax), r.Qlim, r.RapportoQ)) {
            r.RapportoQ = kRapportoNonCalcolabile;
            c += kPiuPortanzaNulla;
        } else if (r.RapportoQ > 1.0f) {
            c += kPiuPortanzaNV;
        }
    }

    if (!Rapporto(tb, r.TBlim, r.RapportoTB)) {
        r.RapportoTB = kRapportoNonCalcolabile;
        c += kPiuScorrTNullo;
    } else if (r.RapportoTB > 1.0f) {
        c += kPiuScorrTNV;
    }

    if (!Rapporto(tl, r.TLlim, r.RapportoTL)) {
        r.RapportoTL = kRapportoNonCalcolabile;
        c += kPiuScorrLNullo;
    } else if (r.RapportoTL > 1.0f) {
        // Plain +30 would be ambiguous: 0 + 30 equals 9 + 10 + 11, and 10 + 30 equals 9 + 31.
        if (c == 0)
            c = kCodiceSoloScorrLNV;
        else if (c == kPiuScorrTNullo)
            c = kCodiceScorrTNulloLNV;
        else
            c += kPiuScorrLNV;
    }

    if (somma) r.CodiceErrore = c;
}

}  // namespace vantora
