/*
 * Takes the text left in the thickness or groundwater box through one sequence:
 * LasciaCasellaNumerica judges it against the box's range and the stored value, its text and
 * refusal go back to the caller, and the box's own Conferma function runs only when the refusal is
 * empty. An early return hands back the typed text with both flags false.
 */
#include "present/editors/caselle_stratigrafia.h"

#include "core/store.h"
#include "present/settings/casella_lasciata.h"
#include "soils/soil_editing.h"
#include "soils/stratigraphy_editor.h"

namespace vantora::ui {

namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

}  // namespace

std::string DidascaliaSpessore() { return Inglese() ? "Thickness (cm)" : "Spessore (cm)"; }

std::string DidascaliaQuotaFalda() { return Inglese() ? "Groundwater level (cm)" : "Quota falda (cm)"; }

CasellaStratigrafia LasciaSpessore(Long k, const std::string& testo) {
    CasellaStratigrafia esito;
    esito.testo = testo;
    if (Mod.NumStratigrafie < 1 || Mod.StratigrafiaCorrente < 0 || Mod.StratigrafiaCorrente >= Mod.NumStratigrafie)
        return esito;
    // The list position counts from 0 but layers from 1, and Mod.Strati takes the stratigraphy's
    // Id as its row, not that position.
    const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    if (k < 1 || k > s.NumStrati) return esito;
    const CasellaLasciata casella = LasciaCasellaNumerica(DidascaliaSpessore(), testo, kIntervalloSpessoreDigitato,
                                                          Mod.Strati(s.Id, k).Spessore, 1);
    esito.testo = casella.testo;
    esito.rifiuto = casella.rifiuto;
    // Refused: the column is drawn again with the box as it now reads.
    esito.ridisegna = true;
    // The commit gets the text as typed, not casella.testo; after a refusal modificato stays
    // false.
    if (casella.rifiuto.empty()) esito.modificato = ConfermaSpessore(k, testo).cambiato;
    return esito;
}

CasellaStratigrafia LasciaQuotaFalda(Stratigrafia& s, const std::string& testo, bool attiva) {
    CasellaStratigrafia esito;
    esito.testo = testo;
    if (!attiva) return esito;
    const CasellaLasciata casella =
        LasciaCasellaNumerica(DidascaliaQuotaFalda(), testo, kIntervalloQuotaFaldaDigitata, s.QuotaFalda, 1);
    esito.testo = casella.testo;
    esito.rifiuto = casella.rifiuto;
    esito.ridisegna = true;
    if (casella.rifiuto.empty()) esito.modificato = ConfermaQuotaFalda(s, testo, true).modificato;
    return esito;
}

}  // namespace vantora::ui
