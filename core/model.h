// The model store: elements, combination actions, stratigraphies, layers,
// soils, derived lists, calculation-done flags, launch mode and job paths.
// It lives for the whole run as one global record (`Mod`); each table keeps
// the name it has in the engineering documentation of the program.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/platform/text.h"
#include "core/types.h"

namespace vantora {

// --- Soils, layers and stratigraphies -------------------------------------

// One soil. Stored single-byte form: 204 bytes (see StoredForms).
struct Terreno {
    Long Codice = 0;
    Testo40 Nome;
    Long Comportamento = 0;  // 1 undrained, 2 drained, 3 rock
    Single Gamma = 0;
    Single GammaSat = 0;
    Single Phi = 0;
    Single C = 0;
    Single Cu = 0;
    Long EAuto = 0;
    Single E = 0;
    Long NuAuto = 0;
    Single Nu = 0;
    Single Eed = 0;
    Long Riserva1 = 0;
    Long Riserva2 = 0;
    Single Riserva3 = 0;
    Single Riserva4 = 0;
    Single Riserva5 = 0;
    Single Riserva6 = 0;
    Single RQD = 0;
    Long Retino = 0;
    Single Dr = 0;
    Single Alfa = 0;
    // Reserved block of nine four-byte values, carried unchanged (raw bits).
    std::array<std::uint32_t, 9> RiservaBlocco1{};
    Long AttritoNegativo = 0;
    Long MetodoAdesione = 0;
    // Reserved block of eight four-byte values, carried unchanged (raw bits).
    std::array<std::uint32_t, 8> RiservaBlocco2{};

    bool operator==(const Terreno&) const = default;
};

// Stratigraphy header. Stored single-byte form: 56 bytes.
struct Stratigrafia {
    Long Id = 0;
    Testo40 Nome;
    Single QuotaFalda = 0;  // -1 = no groundwater
    Long NumStrati = 0;
    Long NumTerreni = 0;

    bool operator==(const Stratigrafia&) const = default;
};

// One layer. Stored single-byte form: 252 bytes.
struct Strato {
    Long CodiceTerreno = 0;
    Testo40 Origine;
    Single Spessore = 0;
    vantora::Terreno Terreno;

    bool operator==(const Strato&) const = default;
};

// --- Elements and combination actions -------------------------------------

// A plan position, cm. Plan positions are held in double precision: a job
// placed in national grid coordinates lies thousands of km from the origin,
// where a Single keeps no more than a few cm (64 cm at 10,000 km).
struct PuntoPiano {
    double x = 0;
    double y = 0;
    bool operator==(const PuntoPiano&) const = default;
};

// Actions of one load combination on one element. The meaning of the seven
// values depends on the element kind (beams and plinths, mat elements, piles,
// macro-mats); see the readers of the structural model.
struct CombElemento {
    Long Numero = 0;
    Integer Tipo = 0;   // 0..10
    Integer Sisma = 0;  // 0 not seismic, 1..100 SLV/SLD, >100 SLC/SLO
    Single EccB = 0;
    Single EccL = 0;
    Single TB = 0;
    Single TL = 0;
    Single N = 0;
    Single TTmin = 0;
    Single TTmax = 0;

    bool operator==(const CombElemento&) const = default;
};

// EccB and EccL of a plinth or a macro-mat whose axial force is zero: the
// structural model's exchange stores 99999999 (or the largest Single) there,
// a mark, not an eccentricity. Printed as "N.C.".
inline bool EccentricitaSenzaAssiale(Single e) { return e >= 99999999.0f; }

// One foundation element: "TRV" beam, "PLN" plinth, "PLT" mat element,
// "PAL" single pile, "PLP n" pile cap.
struct Elemento {
    Testo10 Tipo;
    Long Numero = 0;
    Testo40 Nome;
    Single B = 0;
    Single H = 0;
    Single L = 0;
    Single LTravata = 0;
    Single QuotaBase = 0;
    Stratigrafia Strat;
    Long NumComb = 0;
    double X1 = 0, Y1 = 0;  // plan positions (see PuntoPiano)
    double X2 = 0, Y2 = 0;
    double XC = 0, YC = 0;
    Long NumMacroPlatea = 0;
    Single Area = 0;
    Single Angolo = 0;
    Long Selezionato = 0;
    std::array<PuntoPiano, 4> Vertici{};
    std::array<Long, 4> Nodi{};
    Single AreaGuscio = 0;
    Single DiametroPalo = 0;
    Single LunghezzaPalo = 0;
    Single DistanzaBordo = 0;
    Single InterasseX = 0, InterasseY = 0;
    Single EPalo = 0;
    Single PesoPalo = 0;
    Single TrattoSvettante = 0;
    Single DiametroBulbo = 0, LunghezzaBulbo = 0;
    Long SvincoloTesta = 0;
    Long VincoloPiedeRot = 0, VincoloPiedeOriz = 0, VincoloPiedeVert = 0;
    Single EffGruppoV = 0, EffGruppoC = 0, EffGruppoT = 0;
    Long TipoPalo = 0;
    Long DatoPalo2 = 0;
    Long TipoIniezione = 0;
    Long TipoTerreno = 0;
    Long DatoPalo1 = 0;
    Long VincoloTesta = 0;
    Long Gruppo = 0;
    Long NumStazioni = 0;
    std::vector<Single> Stazioni;   // 0..NumStazioni
    Matrice<Single> PressioniSX;    // (station 0..NumStazioni, combination column)
    Matrice<Single> PressioniCE;
    Matrice<Single> PressioniDX;
    Single OffsetY = 0, OffsetX = 0;
    std::array<double, 4> Ingombro{};  // plan positions x1, y1, x2, y2
    Long BLungoX = 0;
    Single RapportoPortanza = 0;
    Single SigmaMaxPortanza = 0;
    Single RapportoScorrL = 0;
    Single TLGovernante = 0;
    Single RapportoScorrT = 0;
    Single TBGovernante = 0;
    Single CedEdometricoMax = 0;
    Single CedElasticoMax = 0;
    Single CedElasticoMaxImpedito = 0;
    Single RiservaSingle1 = 0;
    Single CedimentoPalo = 0;
    Integer CmbPortanza = 0, CmbScorrL = 0, CmbScorrT = 0;
    Integer RiservaInteger1 = 0, RiservaInteger2 = 0, RiservaInteger3 = 0;
    Integer CmbCedimentoPalo = 0;
    Integer IndiceArchivioPali = 0;
    Single RapportoPaloV = 0;
    Single RiservaPaloV1 = 0, RiservaPaloV2 = 0;
    Integer CmbPaloV = 0, MarcaPaloV = 0;
    Single RapportoPaloO = 0;
    Single RiservaPaloO1 = 0, RiservaPaloO2 = 0;
    Integer CmbPaloO = 0, MarcaPaloO = 0;
    Single RiservaFinale1 = 0, RiservaFinale2 = 0, RiservaFinale3 = 0;
    Integer RiservaFinale4 = 0, RiservaFinale5 = 0;

    bool operator==(const Elemento&) const = default;

    // The kind: the first three characters of the type code, exactly.
    std::string Genere() const { return Tipo.str().substr(0, 3); }
};

// The soil pressure that the bearing check of element `el` sets against the
// limit pressure, from its action record `a`: the larger compression, as a
// magnitude (compression is negative). A beam's or plinth's record keeps the
// structural model's two pressures in the order its file lists them, so
// either may be the larger compression: the larger of the two magnitudes
// (the reader keeps no tensile pressure; one met in a record made by hand
// counts by its size, on the safe side). A mat element is checked on its
// mat's resultant record (CombMacroPlatee), whose TTmax already is the
// largest compression: |TTmax|. Any other kind carries no pressures (a
// pile's TTmin is its torsion moment): |TTmax|.
Single PressioneMassimaPortanza(const Elemento& el, const CombElemento& a);

// Gauss-Legendre rule: nodes and weights at positions 1..n (position 0 unused).
struct RegolaGauss {
    std::vector<double> Nodi;
    std::vector<double> Pesi;
};

// --- Mat mesh and macro-mats -------------------------------------------------

// Values of one mat node in one load combination (the file gives number,
// type, seismic code; the record keeps the seismic code before the type).
struct CaricoNodoPlatea {
    Long Numero = 0;
    Long Sisma = 0;
    Long Tipo = 0;
    Single ValoreX = 0;  // first horizontal value (x)
    Single ValoreY = 0;  // second horizontal value (y)
    Single ValoreZ = 0;  // vertical value

    bool operator==(const CaricoNodoPlatea&) const = default;
};

// One node of the mat mesh.
struct NodoPlatea {
    Long Numero = 0;  // node number of the structural model
    double X = 0, Y = 0;  // plan position (see PuntoPiano)
    Single Z = 0;                         // level as read
    Vettore<CaricoNodoPlatea> Carichi;    // 1..number of combinations (0 unused); empty without combinations
    Long Riservato = 0;                   // carried unchanged by the project archive

    bool operator==(const NodoPlatea&) const = default;
};

// One shell of the mat mesh, laid out like the head of Elemento.
struct GuscioPlatea {
    Long Numero = 0;
    Testo40 Nome;
    Single B = 0;
    Single Spessore = 0;
    Single L = 0;
    Single LTravata = 0;
    Single QuotaBase = 0;
    Stratigrafia Strat;
    Long NumComb = 0;
    std::array<Long, 4> Nodi{};  // indices into NodiPlatee; a triangle repeats node 1 as node 4
    double XC = 0, YC = 0;  // plan position (see PuntoPiano)
    Single Area = 0;
    Single CoeffVerticale = 0;
    Single CoeffOrizzontale = 0;
    Long NumPlatea = 0;
    Single Angolo = 0;
    Long Selezionato = 0;

    bool operator==(const GuscioPlatea&) const = default;
};

// Geometry of one mat (all its shells together).
struct ProprietaPlatea {
    Long NumPlatea = 0;
    double Area = 0;
    double Sx = 0, Sy = 0;
    double Ixx = 0, Iyy = 0, Ixy = 0;
    double XG = 0, YG = 0;
    Single BaseEquivalente = 0;
    Single LunghezzaEquivalente = 0;

    bool operator==(const ProprietaPlatea&) const = default;
};

// A mat checked as one unit: its number and its first mat element.
struct MacroPlatea {
    Long NumPlatea = 0;
    Long PrimoElemento = 0;

    bool operator==(const MacroPlatea&) const = default;
};

// A distinct load combination met on the mat elements; type and seismic
// code as decimal text.
struct CmbPlatea {
    Long Numero = 0;
    std::string Tipo;
    std::string Sisma;

    bool operator==(const CmbPlatea&) const = default;
};

// --- The store --------------------------------------------------------------

struct Modello {
    // Elements and their actions.
    Vettore<Elemento> Elementi;  // 1..NumElementi; entry 0 never used
    Long NumElementi = 0;
    Long ElementoCorrente = 0;
    Elemento CopiaElemento;
    Matrice<CombElemento> CombElementi;  // (element 0..NumElementi, column 0..m)
    Integer MaxCombElemento = 0;

    // Calculation-done flags, in their archived order.
    Long FlagWinklerSup = 0;
    Long FlagPortanzaSup = 0;
    Long FlagCedimentiSup = 0;
    Long FlagWinklerPali = 0;
    Long FlagPortanzaPali = 0;
    Long FlagCedimentiPali = 0;
    Long ArmatureDefinite = 0;
    Integer SupNonVerificati = 0;
    Integer PaliNonVerificati = 0;

    // Run state.
    Integer ModoInterazione = 0;  // 0 stand-alone, 1..4 launch modes
    Integer LinguaInglese = 0;
    Integer TipoCalcolo = 0;
    Integer Normativa = 0;
    Long DatiCaricati = 0;
    Vettore<Long> TavolozzaColori;      // 0..1000
    Vettore<RegolaGauss> TabelleGauss;  // 1..20, even n filled
    Vettore<Long> ColoriTerreniDatabase;

    // Texts chosen at start-up by language.
    std::string SiglaNonVerificato;
    std::string SiglaGradi;
    std::string TestoNodoDatabase;
    std::string TestoNodoArchivio;

    // Paths and names of the job.
    std::string RigaComando;
    std::string CartellaScambio;
    std::string CartellaDisegni;
    std::string NomeLavoro;
    std::string TitoloLavoro;
    std::string PercorsoStraGeo;
    std::string CartellaLavoro;
    std::string CartellaArchivioStratigrafie;
    // Name under which the look-up found "stra.geo" in the exchange folder
    // (empty when absent); modes 2 to 4 require exactly "stra.geo".
    std::string NomeStraGeoTrovato;

    // Stratigraphies, layers, soils.
    Vettore<Stratigrafia> Stratigrafie;  // positions 0..NumStratigrafie (one spare)
    Long NumStratigrafie = 0;
    Long UltimoIdStratigrafia = 0;
    Long MaxIdStratigrafie = 0;
    Long StratigrafiaCorrente = 0;
    // The id under which the structural program knows a stratigraphy (the
    // one "stra.geo" stored it with, which "geot.geo" names and the files
    // handed back give again), by the stratigraphy's Id. A stratigraphy
    // without an entry is known by its Id. Every reading of stratigraphies
    // replaces it; an entry stays when its stratigraphy is deleted, so that
    // a new one never takes the id again (exchange/strat_block.h).
    std::map<Long, Long> IdScambioStratigrafie;
    Matrice<Strato> Strati;                     // (id, layer)
    Matrice<Terreno> TerreniArchivio;           // (id, soil)
    Matrice<Testo40> OrigineTerreniArchivio;    // (id, soil)
    Vettore<Terreno> TerreniDatabase;           // 1..NumTerreniDatabase
    Long NumTerreniDatabase = 0;
    Vettore<Terreno> TerreniFileAperto;         // 1..NumTerreniFileAperto
    Long NumTerreniFileAperto = 0;
    // 1 while the soils database window inspects an opened file that differs
    // from the loaded database; kept while the window is closed.
    Long DatabaseApertoDiverso = 0;
    std::string TitoloDatabaseTerreni;
    std::string NomeDatabaseTerreni;
    std::string NomeArchivioStratigrafie;

    // Mat mesh (the tables are filled by the structural-model reader).
    Vettore<NodoPlatea> NodiPlatee;      // 1..NumNodiPlatee (0 unused)
    Long NumNodiPlatee = 0;
    Vettore<GuscioPlatea> GusciPlatee;   // 1..NumGusciPlatee; erased once the mat elements exist
    Long NumGusciPlatee = 0;
    Integer NumPlatee = 0;               // number of mats of the mesh
    Vettore<Integer> GusciPerPlatea;     // 0..NumPlatee - 1: shells of each mat, in run order
    Vettore<ProprietaPlatea> ProprietaPlatee;  // 0..NumPlatee - 1; erased with GusciPlatee

    // Macro-mats (rebuilt after every load with the element lists).
    Vettore<MacroPlatea> MacroPlatee{0};       // 1..n; entry 0 stands for no mat
    Vettore<CmbPlatea> ElencoCmbPlatee{0};     // 1..m distinct combinations, sorted; entry 0 empty
    // Resultant actions of each macro-mat (row 0..n); column c holds the
    // combination of column c of the mat's elements (column 0 unused).
    Matrice<CombElemento> CombMacroPlatee{0, 0};

    // First 15 characters of the last exchange or archive file read (its
    // version line).
    TestoFisso<15> IntestazioneFile;
    // Set by the reading of the structural model when it meets a combination
    // of type 9 (A2); it decides the design approach.
    Long FlagCombinazioneA2 = 0;

    // Combination enable slots.
    std::array<Integer, 16> FlagCombPortanza{};
    std::array<Integer, 16> FlagCombCedimenti{};

    // Derived lists (rebuilt after every load).
    std::vector<Long> CmbValidePortanza{0};
    Long NumCmbValidePortanza = 0;
    std::array<Long, 17> TipiCmbPortanza{};
    Long NumTipiCmbPortanza = 0;
    std::vector<Long> CmbCedimenti{0};
    Long NumCmbCedimenti = 0;
    std::vector<Long> CmbWinkOK{0};
    Long NumCmbWinkOK = 0;
    Long CmbCalcoloWinkler = 0;
    std::vector<Long> ElencoMacroElementi{0};
    Long NumeroMacroElementi = 0;
    std::vector<Long> ElencoElementiSup{0};
    Long NumeroElementiSup = 0;
    std::vector<Long> ElencoElementiPali{0};
    Long NumeroElementiPali = 0;

    // Property panel values used by the model commands.
    Integer RiferimentoProprieta = 0;  // -1 edit copy, 0 none, >0 element index
    Integer RiferimentoPalo = 0;

    // View and selection filters (true = -1).
    Integer EscludiTravi = 0, EscludiPlinti = 0, EscludiPlatee = 0, EscludiPali = 0;
    Integer SoloTravi = 0, SoloPlinti = 0, SoloPlatee = 0, SoloPali = 0;

    // Cancel flag set by EsistePercorso.
    Integer AnnullaOperazione = 0;
};

extern Modello Mod;

// Clears the six calculation-done flags of Mod (FlagWinklerSup ...
// FlagCedimentiPali): no result table counts as calculated any more. The
// tables themselves, the reinforcement and not-verified marks and the
// combination enable slots stay as they are.
void AzzeraFlagCalcoli();

// True while the program holds a job: its inputs were read (DatiCaricati 1)
// or its model holds elements. The stratigraphy command sets DatiCaricati to
// 0 when it leaves no stratigraphy, and the elements it leaves on the blank
// header are still a job: it is saved, and asked about before it is closed.
inline bool LavoroCaricato() { return Mod.DatiCaricati == 1 || Mod.NumElementi > 0; }

}  // namespace vantora
