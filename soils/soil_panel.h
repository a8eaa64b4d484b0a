// The soil parameter panel without its widgets: the state of its controls
// (texts, red marks, enabling, check boxes, behaviour, method, hatch) and the
// rules that run on its events, for the two windows that carry it (the
// stratigraphy editor and the soils database window). A window binds its
// widgets to a PannelloTerreno, calls the handler of each event and shows the
// state back; every value, pattern and colour decision is made here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/types.h"

namespace vantora {

enum class VariantePannello {
    Editor,    // stratigraphy editor: six adhesion methods, phi with one decimal
    Database,  // soils database window: five methods, phi in whole degrees
};

// The eleven parameter boxes, by their index.
enum CasellaTerreno : int {
    kCasellaGamma = 0,
    kCasellaGammaSat = 1,
    kCasellaPhi = 2,
    kCasellaC = 3,
    kCasellaCu = 4,
    kCasellaEed = 5,
    kCasellaNu = 6,
    kCasellaE = 7,
    kCasellaRQD = 8,
    kCasellaDr = 9,
    kCasellaAlfa = 10,
};
inline constexpr int kNumeroCaselle = 11;
// The caption of box i is label kEtichettaCasella[i] (Eed's box goes with
// label 7 and E's box with label 5).
inline constexpr std::array<int, kNumeroCaselle> kEtichettaCasella{0, 1, 2, 3, 4, 7, 6, 5, 8, 9, 10};

// Adhesion methods in list order: "Utente", "Caquot", "Meyerhof",
// "Whitaker", "Woodward" and, in the stratigraphy editor only, "Viggiani e
// altri". The list position is Terreno.MetodoAdesione.
const std::vector<std::string>& MetodiAdesione(VariantePannello variante);

// Decimals of the pattern of box i ("0.000000" 6, "0.0" 1, "0" 0, ...).
int DecimaliCasella(VariantePannello variante, int casella);
// A value in the pattern of box i, with a point as decimal separator.
std::string TestoCasella(VariantePannello variante, int casella, Single valore);

// The adhesion coefficient of method `metodo` for x = 10 c or 10 cu
// (daN/cm2). Nothing for "Utente" (0) and for a method the variant does not
// list. Meyerhof takes three bands in both windows (x <= 5: 1 - 0.1x;
// 5 < x <= 100: 0.525 - 0.005x; above: 0.025), so the coefficient never turns
// negative.
std::optional<double> AlfaMetodo(VariantePannello variante, Long metodo, Single x);
// Poisson's ratio from the friction angle in degrees: K0 = 1 - sin phi,
// nu = K0 / (1 + K0), single precision.
Single NuDaPhi(Single phiGradi);
// Young's modulus from the oedometric modulus and Poisson's ratio:
// Eed ((1 - nu) - 2 nu^2) / (1 - nu), single precision.
Single EDaEed(Single eed, Single nu);

struct PannelloTerreno {
    VariantePannello variante = VariantePannello::Editor;

    std::string nome;                           // name box (40 characters at most)
    std::array<std::string, kNumeroCaselle> testo{};
    // What each box last read as a number (or as it was filled): shown again
    // when a text that is not a number is refused.
    std::array<std::string, kNumeroCaselle> accettato{};
    std::array<bool, kNumeroCaselle> rossa{};   // red back colour: invalid
    std::array<bool, kNumeroCaselle> abilitata{};
    std::array<bool, kNumeroCaselle> etichettaAbilitata{};  // by label index
    int comportamento = -1;                     // selected option 0 undrained, 1 drained, 2 rock; -1 none
    bool opzioniAbilitate = false;
    bool attritoNegativo = false;               // negative-friction box
    bool attritoAbilitato = false;
    bool eAuto = false;                         // "A" beside E
    bool eAutoAbilitato = false;
    bool nuAuto = false;                        // "A" beside nu
    bool nuAutoAbilitato = false;
    std::string metodo;                         // text of the method list
    bool metodoAbilitato = false;
    int cursoreRetino = 0;                      // slider position: hatch - 1 (0..6)
    bool nomeAbilitato = false;
    bool applicaAbilitato = false;

    // State of the window the panel belongs to.
    Long terrenoSelezionato = 0;  // soil shown (1-based); editor: -1 after the root
    bool caricamento = false;     // the behaviour option is being set by code
    bool ispezione = false;       // database window inspecting another file

    Single Valore(int casella) const;
    bool QualcheRossa() const;
};

// The panel emptied and every control disabled (no soil shown).
void SvuotaPannello(PannelloTerreno& p);

// Fills the panel from a soil and ends with the behaviour rule, as the trees
// do when a soil is chosen (the database window's MostraTerreno; the
// stratigraphy editor's archive tree). Outside an inspection every control
// is enabled first; in an inspection they stay disabled.
void MostraTerreno(PannelloTerreno& p, const Terreno& t);

// Leaving parameter box i: a text that is not a number (a word, an empty
// text, "1e3") is refused: the box shows what it read before and the
// refusal, returned, quotes what was typed, names the box and what it
// admits. A number is normalised in its pattern, red when negative (nu also
// above 0.5) or when the rules of the behaviour refuse it, as "Applica"
// would (a drained soil's friction angle of 0, a weight of 0, ...), then
// what depends on it (nu, E, alpha) follows. Empty when
// nothing was refused (a text left as it was is never refused).
std::string LasciaCasella(PannelloTerreno& p, int casella);
// What box i admits under the panel's behaviour, in the program's language
// ("ammesso oltre 0 fino a 100", ...).
std::string AmmessoCasella(const PannelloTerreno& p, int casella);
// The caption of box i as the panel shows it, in the program's language.
std::string DidascaliaCasella(int casella);
// Behaviour option k clicked (0 undrained, 1 drained, 2 rock): enabling,
// alpha, and the validity of every box.
void RegolaComportamento(PannelloTerreno& p, int k);
// The method list clicked (or anything alpha depends on changed).
void RegolaAdesione(PannelloTerreno& p);
// The "A" of nu ticked or cleared (p.nuAuto already holds the new state).
void RegolaNuAutomatico(PannelloTerreno& p);
// The "A" of E ticked or cleared (p.eAuto already holds the new state).
void RegolaEAutomatico(PannelloTerreno& p);
// Changes of the check boxes from code, running their handler as a click
// does when the state changes.
void ImpostaNuAutomatico(PannelloTerreno& p, bool valore);
void ImpostaEAutomatico(PannelloTerreno& p, bool valore);

// Brings the panel up to date with its behaviour rule and, when no box is
// red, writes it into `t`: hatch, negative friction, the two flags,
// behaviour, name without the blanks around it (FormaNome; the box
// shows it so), padded or cut to 40, the eleven values read back from the
// boxes (a box still reading what it shows for `t`'s value keeps that value
// whole), and the method of the list's text (unchanged when the text is not in
// the list). Code, origin and reserved fields stay. With a red box it shows
// "Valori del terreno non correttamente definiti." (English "Values of the
// soil incorrectly defined.") followed by one line per red box with its
// caption, its text and why (what it admits, or the value it is derived
// from), and writes nothing.
bool ScriviPannelloInTerreno(PannelloTerreno& p, Terreno& t);

// Whether the panel accepts a soil and reproduces it: shown (MostraTerreno,
// behaviour rule included) and its automatic nu and E derived again, with no
// red box, and written back unchanged, all 204 bytes. Empty when accepted; otherwise the name of the first field at
// fault (the record's field names: "Gamma", "Phi", "NuAuto", "Alfa", ...).
// Shows nothing.
std::string CampoNonRiprodotto(const Terreno& t, VariantePannello variante);

// Name of the record field that holds byte `offset` of the 204-byte form.
std::string CampoAllOffset(std::size_t offset);

// "000"-pattern of a code (the sign first, then at least three digits).
std::string Codice000(Long codice);
// Node text of a database soil: code, two blanks, trimmed name.
std::string TestoNodoTerreno(const Terreno& t);
// Node text of an archive soil (or of a database built from stratigraphies):
// the same followed by " (", the trimmed origin and ")".
std::string TestoNodoTerreno(const Terreno& t, const Testo40& origine);

}  // namespace vantora
