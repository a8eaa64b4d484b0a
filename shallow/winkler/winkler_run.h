// Vertical and horizontal Winkler constants (moduli of subgrade reaction,
// daN/cm3) of the shallow elements: beams "TRV", plinths "PLN" and mat
// elements "PLT" listed in ElencoElementiSup. Two runs fill the same table
// Ris.RisultatiWinkler (by element index):
// - WinklerDaPortanza (calculation kind 0): the applied pressure is the
//   limit pressure of a centred vertical load divided by a safety factor;
//   the settlement is the elastic settlement under the net pressure (applied
//   pressure less the overburden at the base); the vertical constant is the
//   applied pressure over that settlement.
// - WinklerDaCedimenti (calculation kind 5, the Winkler iteration): the load
//   and the settlement are the mean net pressure and the mean settlement of
//   each element that the previous pass handed back in "RISU.GEO", for the
//   calculation combination CmbCalcoloWinkler.
// In both, the horizontal constant is the vertical one times (1 - sin phi),
// phi the friction angle at the foundation level; an element that cannot be
// computed keeps its code and zero constants and is marked selected; the
// run goes on with the next element and its log lists the failing ones.
//
// Units: cm, daN/cm2, daN/cm3.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "core/results.h"
#include "core/types.h"
#include "shallow/bearing/bearing_element.h"
#include "shallow/bearing/context.h"
#include "shallow/winkler/elastic_settlement.h"

namespace vantora {

// Calculation codes of the Winkler constants besides those of the element
// bearing calculation (1, 3, -3, 4, 5, -5, 7, 8) and of the elastic
// settlement (17).
inline constexpr Long kWinklerCapacitaNulla = 9;          // applied pressure zero or negative
inline constexpr Long kWinklerFondazioneCompensata = 16;  // net pressure zero or negative (warning)
// The load or the settlement of the element is not defined: an elastic
// settlement that cannot be computed, mean values missing from "RISU.GEO"
// (no settlement point of the element was counted, or the element or the
// calculation combination lies outside the tables read).
inline constexpr Long kWinklerCaricoCedimentoNonDefinito = 18;
inline constexpr Long kWinklerCedimentoNullo = 19;  // zero settlement under a load: unit constant (warning)

// The settings the runs read (Imp's values by default).
struct ImpostazioniWinkler {
    Single FSCaricoApplicatoWinkler = 3;    // divides the limit pressure into the applied pressure
    Single PercCaricoNettoCompensata = 10;  // percent of the applied pressure, compensated foundation
    Single KWinklerMax = 10;                // upper bound of the vertical constant, daN/cm3

    static ImpostazioniWinkler Correnti();
};

// Working state of one run: its settings, the bearing chain and the elastic
// settlement of the element in hand.
struct ContestoWinkler {
    ImpostazioniWinkler Impostazioni = ImpostazioniWinkler::Correnti();
    ContestoPortanza Portanza;
    ContestoCedimentoElastico Cedimento;

    ContestoWinkler();
};

// The horizontal constant: kVerticale x (1 - sin phi), phi in degrees.
Single KOrizzontaleWinkler(Single kVerticale, Single phiGradi);

// The record of element `elemento` from its bearing results (a centred
// vertical load, no eccentricity check) in the bearing-load run.
// `cedimento` gives the elastic settlement under a net pressure (the
// overburden at the base is portanza.SigmaLitostatica).
template <typename FunzioneCedimento>
RisultatoWinkler CostantiDaPortanza(const ImpostazioniWinkler& imp, Long elemento,
                                    const EsitoPortanzaElemento& portanza, FunzioneCedimento&& cedimento);

// The record of element `elemento` in the settlement-based run from its
// bearing results (code, phi, overburden at the base) and its mean net
// pressure and settlement; std::nullopt when they are not defined (code 18).
struct MedieCedimento {
    Single CaricoNetto = 0;  // daN/cm2
    Single Cedimento = 0;    // cm, with its sign
};
RisultatoWinkler CostantiDaCedimenti(const ImpostazioniWinkler& imp, Long elemento,
                                     const EsitoPortanzaElemento& portanza, const std::optional<MedieCedimento>& medie);

// The mean values of the element at position `posizione` (from 1) of
// ElencoElementiSup for the calculation combination CmbCalcoloWinkler, read
// from Ris.CaricoNettoRisu / Ris.CedimentoRisu; std::nullopt when the
// position or the combination lies outside the tables or the mean
// settlement is the "not available" marker.
std::optional<MedieCedimento> MedieRisuElemento(Long posizione);

// True when the mean values of "RISU.GEO" are there: the reader filled the
// tables from the file's shallow section, or the tables are larger than the
// single empty cell.
bool MedieRisuPresenti();

// The runs. Each re-creates Ris.RisultatiWinkler (0..NumElementi, zeroed),
// reports progress once per element (AvanzamentoCalcolo), sets
// Elemento.Selezionato of every listed element (1 for a non-zero code),
// sets FlagWinklerSup and returns its status text as RTF runs, without
// document header or closing brace.
// With shallow elements and FSCaricoApplicatoWinkler outside its range it
// changes nothing: the refusal naming the factor is shown and returned
// (SegnalaCalcoloRifiutato).
std::string WinklerDaPortanza();
// Without mean values it says that they are missing, in which file and what
// writes that file, computes nothing, and its status text names every
// listed element with the text of code 18 (load and settlement not
// defined); their records stay empty. Such a run does not count as done:
// FlagWinklerSup becomes 0 and Ris.WinklerSupSenzaMedie true (false after
// any run that computed).
std::string WinklerDaCedimenti();

// RTF text of the calculation code of element `elemento` in
// Ris.RisultatiWinkler; "" for code 0 (or an index outside the table). With
// interruttore 0 the element's heading ("Elem. " and its name) comes first.
std::string TestoErroreElemento(Long elemento, Integer interruttore);
// The RTF run of the text of a calculation code alone; "" for a code
// without text.
std::string TestoCodiceWinkler(Long codice);

// One line per beam, plinth and mat element with its Winkler record: code,
// vertical and horizontal constants ("Name value" pairs); "N.C." for the
// constants of an element without them (WinklerCalcolato), whose zeros are
// no stiffness.
void StampaRiepilogoWinklerSup(std::ostream& out);

// --- template definition -----------------------------------------------------

namespace dettaglio_winkler {
RisultatoWinkler Fallito(Long elemento, Long codice);
// Constants of codes 0 and 16 from the applied pressure and the settlement.
RisultatoWinkler Costanti(const ImpostazioniWinkler& imp, Long elemento, Long codice, double applicato,
                          double netto, const EsitoCedimentoElastico& c, Single phiGradi);
// The applied pressure: the four terms over the safety factor; std::nullopt
// when it cannot be formed (a zero safety factor).
std::optional<double> PressioneApplicata(const ImpostazioniWinkler& imp, const EsitoPortanzaElemento& portanza);
}  // namespace dettaglio_winkler

template <typename FunzioneCedimento>
RisultatoWinkler CostantiDaPortanza(const ImpostazioniWinkler& imp, Long elemento,
                                    const EsitoPortanzaElemento& portanza, FunzioneCedimento&& cedimento) {
    using namespace dettaglio_winkler;
    if (portanza.Codice != 0) return Fallito(elemento, portanza.Codice);
    const std::optional<double> q = PressioneApplicata(imp, portanza);
    if (!q) return Fallito(elemento, kWinklerCaricoCedimentoNonDefinito);
    double netto = *q - static_cast<double>(portanza.SigmaLitostatica);
    Long codice = 0;
    if (netto <= 0.0) {
        if (*q <= 0.0) return Fallito(elemento, kWinklerCapacitaNulla);
        // Compensated foundation: a share of the applied pressure.
        netto = *q * static_cast<double>(imp.PercCaricoNettoCompensata) / 100.0;
        codice = kWinklerFondazioneCompensata;
    }
    const EsitoCedimentoElastico c = cedimento(netto);
    if (c.Codice != 0) return Fallito(elemento, c.Codice);
    return Costanti(imp, elemento, codice, *q, netto, c, portanza.PhiBase);
}

}  // namespace vantora
