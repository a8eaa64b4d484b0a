/*
 * Turns the status codes stored by the capacity and Winkler calculations into log text in Italian
 * or English. ElencoErroriPalo picks the record of one element and chooses its body: a
 * not-calculated notice, a single line for the element's status or, for a calculated capacity
 * record, the pile and combination lines that RighePali collects. It then puts a heading with the
 * element's number in front. An empty body means there is nothing to report and drops the heading
 * too, which is why the text functions answer an empty string for codes they do not list.
 */
#include "piles/capacity/status_messages.h"

#include <charconv>
#include <cstdlib>

#include "core/combinations.h"
#include "core/model.h"
#include "core/results.h"
#include "core/rtf.h"
#include "piles/capacity/pile_records.h"

namespace vantora {

namespace {

// Read from the model on each call, so a change of language applies to the next text built.
bool Inglese() { return Mod.LinguaInglese != 0; }

// A combination number with at least two digits ("05", "123", "-05").
std::string DueCifre(Long n) {
    char buf[16];
    // The sign is set aside so that the padding counts digits only: -5 becomes "5", then "05",
    // then "-05". Padding "-5" directly would add nothing, as it already has two characters.
    const long long v = n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n);
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the length has to come from r.ptr.
    std::string cifre(buf, r.ptr);
    if (cifre.size() < 2) cifre.insert(0, 2 - cifre.size(), '0');
    return n < 0 ? "-" + cifre : cifre;
}

// The value in slot j, or a zero value when the slot is absent, so that arrays of different
// lengths can be walked with one index. A missing combination number is therefore printed as "00".
template <typename T>
T Slot(const Vettore<T>& v, Long j) {
    return SlotPresente(v, j) ? v[j] : T{};
}

// The per-pile lines of a calculated capacity record.
std::string RighePali(const RisultatoPali& r) {
    const std::string palo = Inglese() ? ", pile n. " : ", palo n. ";
    std::string d;
    for (Long i = 1; i <= r.Pali.limite(); ++i) {
        const RisultatoPalo& p = r.Pali[i];
        // StatoVerticale sets how many combinations are visited; the combination numbers and the
        // horizontal states go through Slot because they may not reach as far.
        for (Long j = 1; j <= p.StatoVerticale.limite(); ++j) {
            const std::string inizio =
                "Cmb n. " + DueCifre(Slot(p.NumeroCombinazione, j)) + palo + std::to_string(i);
            const Long v = p.StatoVerticale[j];
            // Only these codes produce a line. A code newly added to FineRigaStatoPalo must also
            // be added to this test or to the horizontal one below, otherwise its text is never
            // printed.
            if (v == kStatoCompressioneSoloPeso || v == kStatoCompressioneNonVerificata ||
                v == kStatoTrazioneNonVerificata)
                d += inizio + FineRigaStatoPalo(v);
            // Tested independently of the vertical state, so one pile can give two lines for the
            // same combination, the vertical one first.
            const Long o = Slot(p.StatoOrizzontale, j);
            if (o == kStatoOrizzontaleNonCalcolabile || o == kStatoOrizzontaleNonVerificata)
                d += inizio + FineRigaStatoPalo(o);
        }
    }
    return d;
}

}  // namespace

// One line for the status of a whole element, serving both capacity and Winkler records. The codes
// share a single switch, so they must all have different values for it to compile. A calculated
// status falls to the default and gives an empty text, which the caller takes as nothing to
// report.
std::string TestoStatoElementoPalo(Long stato) {
    const bool en = Inglese();
    switch (stato) {
        case kStatoCuneoOltreStratigrafia:
            return en ? "Break wedge beyond the thickness of the stratigraphy assigned to the element\\par "
                      : "Cuneo di rottura oltre lo spessore della stratigrafia assegnata all'elemento\\par ";
        case kStatoPuntaOltreStratigrafia:
            return en ? "Foundation share beyond the thickness of the stratigraphy assigned to the element\\par "
                      : "Quota della fondazione oltre lo spessore della stratigrafia assegnata all'elemento\\par ";
        case kStatoFattoriPuntaNonCalcolabili:
            return en ? "Tip bearing factors not computable with the data of the soil at the pile tip (tip "
                        "capacity not taken into account) in the element\\par "
                      : "Fattori di portanza di punta non calcolabili con i dati del terreno alla punta del palo "
                        "(portanza di punta non considerata) nell'elemento\\par ";
        case kStatoRQDNullo:
            return en ? "The value of the RQD index is nil in the soil layer present at the tip of the pole in the "
                        "element\\par "
                      : "Il valore dell'indice RQD è nullo nello strato di terreno presente alla punta del palo "
                        "nell'elemento\\par ";
        case kStatoFuoriBerezantzev:
            return en ? "Error in calculating pile tip capacity for data outside range of validity (Berezantzev "
                        "theory) in element\\par "
                      : "Errore nel calcolo della portanza di punta per dati fuori dal range di validità (Teoria "
                        "di Berezantzev) nell'elemento\\par ";
        case kStatoPortataInferiorePeso:
            return en ? "Static pile capacities is inadequate. Value less than its own weight.\\par "
                      : "Portata del palo è insufficiente. Valore inferiore al peso proprio.\\par ";
        case kStatoAttritoNegativoEccessivo:
            return en ? "The negative friction value greater than the friction resistance of the shaft + bulb\\par "
                      : "Valore dell'attrito negativo maggiore della resistenza ad attrito del fusto + bulbo\\par ";
        case kStatoGeometriaPaloWinkler:
            return en ? "Pile geometry not valid (length, free length, head above the stratigraphy, diameter or "
                        "enlarged part): Winkler constants not calculated in the element\\par "
                      : "Geometria del palo non valida (lunghezza, tratto svettante, testa sopra la stratigrafia, "
                        "diametro o bulbo): costanti di Winkler non calcolate nell'elemento\\par ";
        case kStatoDatiPaloWinkler:
            return en ? "Pile or soil data not valid for the Winkler constants (pile modulus, Poisson's ratio or "
                        "safety factors) in the element\\par "
                      : "Dati del palo o del terreno non validi per le costanti di Winkler (modulo del palo, "
                        "coefficiente di Poisson o fattori di sicurezza) nell'elemento\\par ";
        case kStatoCedimentoPaloWinkler:
            return en ? "Pile settlement nil or not computable: vertical Winkler constants not calculated in the "
                        "element\\par "
                      : "Cedimento del palo nullo o non calcolabile: costanti di Winkler verticali non calcolate "
                        "nell'elemento\\par ";
        case kStatoTipoPaloWinkler:
            return en ? "Pile element type not recognised: Winkler constants not calculated in the element\\par "
                      : "Tipo di elemento pali non riconosciuto: costanti di Winkler non calcolate "
                        "nell'elemento\\par ";
        default: return "";
    }
}

// The texts begin with " - " because they complete a line already started by RighePali, as in "Cmb
// n. 05, palo n. 2 - La verifica a trazione non risulta soddisfatta".
std::string FineRigaStatoPalo(Long codice) {
    const bool en = Inglese();
    switch (codice) {
        case kStatoCompressioneSoloPeso:
            return en ? " - Static pile capacities just above its own weight\\par "
                      : " - Il valore di verifica a compressione soddisfa appena il peso proprio\\par ";
        case kStatoCompressioneNonVerificata:
            return en ? " - Compression verification is not satisfied\\par "
                      : " - La verifica a compressione non risulta soddisfatta\\par ";
        case kStatoTrazioneNonVerificata:
            return en ? " - Traction verification is not satisfied\\par "
                      : " - La verifica a trazione non risulta soddisfatta\\par ";
        case kStatoOrizzontaleNonCalcolabile:
            return en ? " - Horizontal capacity verification cannot be calculated\\par "
                      : " - Verifica di portanza orizzontale NON calcolabile\\par ";
        case kStatoOrizzontaleNonVerificata:
            return en ? " - Horizontal capacity verification is not satisfied\\par "
                      : " - Verifica di portanza orizzontale NON soddisfatta\\par ";
        default: return "";
    }
}

std::string TestoElementoPaloNonCalcolato() {
    return Inglese() ? "Results not available: the element was not calculated (calculation stopped or not run)\\par "
                     : "Risultati non disponibili: l'elemento non è stato calcolato (calcolo interrotto o non "
                       "eseguito)\\par ";
}

std::string ElencoErroriPalo(Long k, Integer modo) {
    // The test for k below 1 comes first, so a negative position never reaches the cast to size_t.
    // The list size is checked besides the stored count because the two are separate values and
    // the list is indexed next.
    if (k < 1 || k > Mod.NumeroElementiPali || static_cast<std::size_t>(k) >= Mod.ElencoElementiPali.size())
        return "";
    const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
    // The list entry is itself an index into Elementi, so it needs its own range check before
    // Numero is read.
    if (e < 1 || e > Mod.Elementi.limite()) return "";

    std::string d;
    if (modo == 0) {
        const RisultatoPali* r = RisultatoPaliPosizione(k);
        // An empty record carries the calculated status but has no pile array. It must be caught
        // before the next branch, where RighePali would find no piles and the element would look
        // free of errors.
        if (r == nullptr || (r->Stato == kStatoPaloCalcolato && !RisultatoPaliCalcolato(*r)))
            d = TestoElementoPaloNonCalcolato();
        else if (r->Stato == kStatoPaloCalcolato)
            d = RighePali(*r);
        else
            d = TestoStatoElementoPalo(r->Stato);
    } else {
        // Any modo other than 0 reports the Winkler record. These records have no lines per pile,
        // so the element status alone decides the text.
        if (k > Ris.WinklerPali.limite())
            d = TestoElementoPaloNonCalcolato();
        else
            d = TestoStatoElementoPalo(Ris.WinklerPali[k].Stato);
    }
    if (d.empty()) return "";

    // The heading shows the element's own Numero, not its position k: an element numbered 12 at
    // position 3 reads "Elemento n. 12", followed by its type name.
    const std::string h = (Inglese() ? "Element n. " : "Elemento n. ") + std::to_string(Mod.Elementi[e].Numero) +
                          "  -  " + NomeTipoPalo(e);
    return TestoRTF(h, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0) + TestoPerRTF(d);
}

}  // namespace vantora
