// Result records of the calculations and the global result tables.
//
// Every calculation family keeps its results here, in one global record
// (`Ris`): shallow bearing capacity, shallow settlements (points, loaded
// cells, slice lists), shallow Winkler constants, pile capacity and
// settlements, pile Winkler constants, and the mean values of the previous
// pass of the Winkler iteration read back from "RISU.GEO". The solvers fill
// the tables, the result views, the hand-back files and the project archive
// read them. The calculation-done flags that say which tables are valid stay
// in the model store (Mod.FlagWinklerSup ... Mod.FlagCedimentiPali).
//
// Bounds follow the tables of the program: per-combination arrays run from 0
// to the element's NumComb (slot 0 never used), per-element tables from 0
// with entry 0 belonging to no element. Every array is bounds-checked.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "core/platform/text.h"
#include "core/types.h"

namespace vantora {

// --- Shallow bearing capacity ----------------------------------------------

// Bearing and sliding checks of one check unit (a beam, a plinth, or a whole
// mat stored under its first mat element) for one combination column.
// Ratios above 1 are not verified; -1 means the check could not be made.
struct RisultatoPortanza {
    Long Elemento = 0;            // row the record belongs to; 0 in records never written
    std::string Nota;             // " k di n": governing layer and layers considered; empty otherwise
    Long CodiceErrore = 0;        // result code (base code plus check codes)
    Single QlimC = 0;             // cohesion term of the limit pressure, daN/cm2
    Single QlimQ = 0;             // overburden term, daN/cm2
    Single QlimG = 0;             // unit-weight term, daN/cm2
    Single QresP = 0;             // passive side resistance, daN/cm2
    Single SigmaLitostatica = 0;  // lithostatic stress at the foundation level, daN/cm2
    Single Qlim = 0;              // limit pressure, daN/cm2
    Single TLlim = 0;             // sliding resistance along L, daN
    Single TBlim = 0;             // sliding resistance along B, daN
    Single RapportoTB = 0;        // |TB| / TBlim; -1 not calculable
    Single RapportoTL = 0;        // |TL| / TLlim; -1 not calculable
    Single RapportoQ = 0;         // PressioneMassimaPortanza / Qlim; -1 not calculable
    // Report coefficients of the governing layer at 1..22 (0 unused): B'
    // (the shorter effective side), Nc, Nq, Ng, shape (3), depth (3),
    // punching (3), inclination of the shear along B' (3), of the shear
    // along L' (3), plate effect (3).
    std::array<Single, 23> Coefficienti{};

    bool operator==(const RisultatoPortanza&) const = default;
};

// --- Shallow settlements ---------------------------------------------------

// One settlement point. Per-combination arrays are indexed by the position j
// (1..NumCmbCedimenti) of the combination in CmbCedimenti, entry 0 unused.
struct PuntoCedimento {
    Long Elemento = 0;         // element index in Elementi
    Long Indice = 0;           // running number kept by the project archive
    Testo40 Etichetta;         // label; a label beginning with "DIS" is not counted
    Testo10 Tipo;              // copy of the element's type code
    Long Calcolato = 0;        // 1 when the point belongs to an element of the last run
    Long PosizioneElenco = 0;  // position of the element in ElencoElementiSup
    // Index 0: state of the point (0 computed, 8 base beyond the
    // stratigraphy, -1 zero-pressure warning); plinths only, index j: 25, 26
    // or 27 when the contact pressures of position j failed.
    Vettore<Long> CodiciErrore;
    Vettore<double> X;  // plan position (one per position for plinths), see PuntoPiano
    Vettore<double> Y;
    Vettore<Single> Quote;             // depths of the calculation levels; 1 = foundation base
    Matrice<Single> CaricoNetto;       // (position, level): net pressure, daN/cm2; level 1 = base
    Vettore<Single> Profondita;        // deformable depth reached, cm
    Vettore<Single> RapportoTensioni;  // stress increment / overburden, percent
    Vettore<Single> Cedimento;         // restrained elastic (method 1) or oedometric settlement, cm
    Vettore<Single> CedimentoLibero;   // elastic settlement with free lateral expansion, cm

    bool operator==(const PuntoCedimento&) const = default;
};

// True when the settlement run computed the point: it belongs to an element
// of the last run and its state is not an error (8, base beyond the
// stratigraphy; 9, calculation error). A point not computed holds zeros,
// which are no settlement: it is shown and printed as "N.C.".
inline bool PuntoCedimentoCalcolato(const PuntoCedimento& p) {
    return p.Calcolato == 1 && (p.CodiciErrore.limite() < 0 || p.CodiciErrore[0] < 1);
}

// One loaded cell between settlement points (a triangle repeats its first
// corner as the fourth).
struct CellaMappaCedimenti {
    Long Elemento = 0;
    Testo10 Tipo;
    Long Calcolata = 0;           // 1 when the cell belongs to an element of the last run
    std::array<Long, 4> Punti{};  // corners 1..4 at [0..3]: indices in PuntiCedimento
    Single QuotaBase = 0;         // the element's base depth, cm
    Long PosizioneElenco = 0;     // position of the element in ElencoElementiSup

    bool operator==(const CellaMappaCedimenti&) const = default;
};

// One slice of the soil column below a shallow base.
struct SottoStrato {
    double Spessore = 0;  // cm
    double Nu = 0;
    double Eed = 0;               // daN/cm2
    double E = 0;                 // daN/cm2
    double SigmaLitostatica = 0;  // effective overburden at the bottom of the slice, daN/cm2
    Long Comportamento = 0;       // 1 undrained, 2 drained, 3 rock
    Long CodiceTerreno = 0;
    Testo40 NomeTerreno;

    bool operator==(const SottoStrato&) const = default;
};

// The slice list below one shallow element (record 0 stands for the base).
struct StratiSottoElemento {
    Long Elemento = 0;
    Vettore<SottoStrato> Strati;

    bool operator==(const StratiSottoElemento&) const = default;
};

// One entry per combination column of element 1, re-created zeroed by each
// settlement run and carried unchanged by the project archive; no
// calculation gives the three values a meaning.
struct TestataCmbCedimenti {
    Long Valore1 = 0;
    Integer Valore2 = 0;
    Integer Valore3 = 0;

    bool operator==(const TestataCmbCedimenti&) const = default;
};

// --- Shallow Winkler constants ---------------------------------------------

struct RisultatoWinkler {
    Long Elemento = 0;            // element index; 0 in entries no run filled
    Long CodiceErrore = 0;        // calculation code
    Single KVerticale = 0;        // daN/cm3
    Single KOrizzontale = 0;      // daN/cm3
    Single CaricoApplicato = 0;   // daN/cm2
    Single CaricoNetto = 0;       // daN/cm2
    Single RapportoTensioni = 0;  // fraction
    Single CedimentoNetto = 0;    // cm
    Single Profondita = 0;        // bottom of the deformable layer, cm

    bool operator==(const RisultatoWinkler&) const = default;
};

// An entry that no run filled holds no constant, only zeros: the
// settlement-based run without the previous pass's mean values computes
// nothing. The views show such an entry as not computed, never as 0.
inline bool WinklerNonCalcolato(const RisultatoWinkler& r) { return r.Elemento == 0; }

// True when the run computed the element's constants: its code is 0, 16
// (compensated foundation, a share of the applied pressure) or 19 (zero
// settlement, unit constant), which carry them as warnings. Any other code
// stopped the element before a constant: its zeros are no stiffness, and it
// is shown and printed as "N.C.".
inline bool WinklerCalcolato(const RisultatoWinkler& r) {
    return !WinklerNonCalcolato(r) && (r.CodiceErrore == 0 || r.CodiceErrore == 16 || r.CodiceErrore == 19);
}

// --- Piles: capacity, checks and settlements -------------------------------

// One pile of a pile element. Every per-combination array runs 0..NumComb of
// the element; slot c belongs to combination column c (slot 0 unused).
struct RisultatoPalo {
    Single X = 0;  // plan position from the cap centre, cap axes, cm
    Single Y = 0;
    Vettore<Long> NumeroCombinazione;       // combination number of the structural model
    Vettore<Long> StatoVerticale;           // 0, 20, 21 or 22
    Vettore<Long> StatoOrizzontale;         // 0, 30 or 31
    Vettore<std::string> TipoCombinazione;  // combination type as decimal text
    Vettore<Single> SforzoAssiale;          // axial force N, daN, negative in compression
    Vettore<Single> SforzoTrasversale;      // horizontal force at the head, daN
    Vettore<Single> MomentoTesta;           // bending moment at the head, daN cm
    Vettore<Single> PortataTrasversale;     // transverse limit load, daN (<= 0: none)
    Vettore<Single> ResistenzaTrasversale;  // design transverse resistance, daN; -1 none
    Vettore<Single> RapportoCompressione;   // -1 compressed pile without resistance
    Vettore<Single> RapportoTrazione;
    Vettore<Single> RapportoOrizzontale;  // -1 not calculable
    Vettore<Single> Cedimento;            // head settlement, mm; -10000 not computed
    Vettore<Single> Riservato;
    Vettore<Single> MomentoResistente;     // daN cm
    Vettore<Single> MomentoUltimo;         // daN cm
    Vettore<Single> ProfonditaMeccanismo;  // cm
    Vettore<Integer> MeccanismoRottura;    // 1 short, 2 intermediate, 3 long, -1 none, 0 not evaluated

    bool operator==(const RisultatoPalo&) const = default;
};

// Head settlement of a pile that could not be read off its curve, mm.
inline constexpr Single CedimentoPaloNonCalcolato = -10000.0f;

// A pile value that the checks mark as not calculable with -1.0: a check
// ratio, or the design transverse resistance of a pile that has none. Shown
// as "N.C.", never as a number.
inline bool PaloNonCalcolabile(Single valore) { return valore > -1.00001f && valore < -0.99999f; }

// The results of one pile element.
struct RisultatoPali {
    Long Elemento = 0;            // index of the pile element in Elementi
    Long Stato = 0;               // 0 computed; 7, 8, 18, 19
    Vettore<RisultatoPalo> Pali;  // piles 1..n (entry 0 unused)
    Single SigmaPunta = 0;        // daN/cm2
    Single FiPunta = 0;           // degrees
    Single CoesionePunta = 0;     // daN/cm2
    Single NqPunta = 0;
    Single NcPunta = 0;
    Single PesoPalo = 0;         // daN
    Single AttritoNegativo = 0;  // daN
    Single PortataPunta = 0;     // daN
    Single PortataLaterale = 0;  // daN
    Single PortataBulbo = 0;     // daN
    Single Riservato = 0;
    Vettore<Single> ResistenzaCompressione;  // per combination, daN
    Vettore<Single> ResistenzaTrazione;      // per combination, daN

    bool operator==(const RisultatoPali&) const = default;
};

// Sizes the eighteen per-combination arrays of a pile to 0..numComb, every
// slot zero (the empty text for the combination type).
void DimensionaRisultatoPalo(RisultatoPalo& palo, Long numComb);
// Sizes the two per-combination arrays of a pile element to 0..numComb and
// its piles to 0..numPali, piles 1..numPali sized as DimensionaRisultatoPalo
// does (entry 0 is left without arrays).
void DimensionaRisultatoPali(RisultatoPali& pali, Long numComb, Long numPali);

// --- Piles: Winkler constants ----------------------------------------------

// The soil column below one pile tip.
struct ProfiloTensioniPalo {
    Vettore<Single> Quote;        // 0..2k: top (2j-1) and bottom (2j) of sub-layer j, cm
    Vettore<Single> SigmaZ;       // stress increment at the same points, daN/cm2
    Single RapportoSigmaLim = 0;  // percent, at the bottom of the deepest sub-layer

    bool operator==(const ProfiloTensioniPalo&) const = default;
};

// The Winkler result of one pile element.
struct WinklerPalo {
    Long Elemento = 0;  // index of the element in Elementi
    Long Riservato1 = 0;
    Long Stato = 0;                   // 0 calculated
    Long NumPunti = 0;                // depth points along the pile; 0 = no results
    Vettore<Single> Profondita;       // 0..NumPunti: depth below the pile head, cm
    Vettore<Single> KOrizzontale;     // 0..NumPunti: horizontal modulus, daN/cm3
    Vettore<Single> KVerticaleFusto;  // 0..NumPunti: vertical shaft modulus, daN/cm3
    Single KVerticale = 0;            // vertical spring at the tip
    Single PortataMax = 0;            // maximum working load of one pile, daN
    Vettore<Single> CedimentoPali;    // 0..piles: head settlement of each pile, cm
    Single Riservato2 = 0;
    Vettore<Single> RiservatoPali;          // 0..piles
    Vettore<ProfiloTensioniPalo> ProfiliK;  // 0..piles

    bool operator==(const WinklerPalo&) const = default;
};

// A record whose depth profile was not kept: read from an archive that held
// only one point per pile (an earlier writer), so NumPunti exceeds what its
// arrays hold. Readers must not take the points held for the whole profile.
bool ProfiloNonConservato(const WinklerPalo& w);

// Plan geometry and soil loads of the piles of one pile element, handed by
// the pile Winkler run to the stresses below the tips (lives during the run).
struct PaliElementoWinkler {
    double XPunto = 0;  // plan positions (see PuntoPiano)
    double YPunto = 0;
    Vettore<double> XPali;  // 0..piles, cm
    Vettore<double> YPali;
    Vettore<Single> CaricoPunta;     // daN
    Vettore<Single> CaricoLaterale;  // daN
    Single QuotaPunta = 0;           // depth of the tips below the top of the stratigraphy, cm

    bool operator==(const PaliElementoWinkler&) const = default;
};

// --- Mean values of the previous pass of the Winkler iteration -------------

// Mean settlement that "RISU.GEO" carries for an element none of whose
// settlement points or piles has a settlement (cm): the pile results' own
// "not computed" value (-10000 mm) in the file's unit. No real mean comes
// near it; a reader recognises it with MediaCedimentoDisponibile.
inline constexpr Single CedimentoMedioNonDisponibile = -1000.0f;
inline bool MediaCedimentoDisponibile(Single cedimento) { return cedimento > -999.0f; }

// --- The tables --------------------------------------------------------------

struct Risultati {
    // Shallow bearing capacity: (element row 0..NumElementi, column 0..C).
    Matrice<RisultatoPortanza> RisultatiPortanza;

    // Shallow settlements (entry 0 of each table is empty).
    Vettore<PuntoCedimento> PuntiCedimento;
    Vettore<CellaMappaCedimenti> NodiMappaCedimenti;
    Vettore<StratiSottoElemento> StratiSottoElementi;  // by position in ElencoElementiSup
    Vettore<TestataCmbCedimenti> TestateCmbCedimenti;  // 0..NumComb of element 1
    Integer MaxLivelliCedimento = 0;

    // Shallow Winkler constants, by element index 0..NumElementi.
    Vettore<RisultatoWinkler> RisultatiWinkler;

    // Piles, by position in ElencoElementiPali (entry 0 belongs to no element).
    Vettore<RisultatoPali> RisultatiPali;
    Vettore<WinklerPalo> WinklerPali;

    // Read from "RISU.GEO" in launch mode 4: (position in the element list
    // - 1, position in CmbWinkOK - 1). Shallow elements: mean net pressure
    // (daN/cm2) and mean settlement (cm); pile elements: mean axial load per
    // pile (daN, negative in compression) and mean head settlement (cm).
    Matrice<Single> CaricoNettoRisu;
    Matrice<Single> CedimentoRisu;
    // True when the last read of "RISU.GEO" filled the two tables above from
    // the file's shallow section (a table of one element and one
    // combination is then as valid as a larger one).
    bool MedieRisuSupLette = false;
    // True when the last shallow Winkler run was the settlement-based one
    // and found no mean settlements: nothing was computed, FlagWinklerSup
    // stays 0, and the exit hands back no "wink.geo" (app/uscita.h).
    bool WinklerSupSenzaMedie = false;
    Matrice<Single> CaricoRisuPali;
    Matrice<Single> CedimentoRisuPali;

    bool operator==(const Risultati&) const = default;
};

extern Risultati Ris;

// The records of a table from entry 1 by the element they name (the first
// entry that names it), gathered in one pass: a writer that looks up every
// element's record does it in constant time rather than through the table.
// The table must outlive the index and stay as it is.
template <typename Record>
class RecordPerElemento {
public:
    explicit RecordPerElemento(const Vettore<Record>& tabella) {
        for (Long j = tabella.limite(); j >= 1; --j) indice_[tabella[j].Elemento] = &tabella[j];
    }
    // nullptr when no entry names the element.
    const Record* Di(Long elemento) const {
        const auto it = indice_.find(elemento);
        return it != indice_.end() ? it->second : nullptr;
    }

private:
    std::unordered_map<Long, const Record*> indice_;
};

}  // namespace vantora
