/*
 * Builds RTF texts about one foundation element: two property sheets and a table of its load
 * combinations. The complete documents start from a valid element index, give an empty string for
 * a bad one, and stand between IntestazioneRTF and ChiusuraRTF. One sheet reads the element stored
 * in the job and is in Italian; the other follows the program language and mixes the stored
 * element with the edit copy and the current stratigraphy. The tables share one builder, which a
 * static description adapts to shallow, mat or pile elements. The small element tests, the pile
 * defaults and the stratigraphy thickness also serve code outside these texts.
 */
#include "present/panels/testi_elemento.h"

#include <algorithm>
#include <vector>

#include "core/combinations.h"
#include "core/lists.h"
#include "core/numtext.h"
#include "core/outlines.h"
#include "core/platform/text.h"
#include "core/rtf.h"
#include "core/settings.h"

namespace vantora {
namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;

constexpr int kCorpo = 18;  // 9 point

// Starts a run with its own format, so a Semplice after a Grassetto ends the bold, while an
// Accodato there would stay bold. Callers put control words such as \par in the text, so user data
// has to pass through Nome before it is joined in.
std::string Grassetto(std::string_view t) { return TestoRTF(t, kCorpo, 0, 1); }
std::string Semplice(std::string_view t) { return TestoRTF(t, kCorpo, 0, 0); }
// Raw text appended to the document: it takes the format of the run before.
std::string Accodato(std::string_view t) { return TestoPerRTF(t); }
// A name typed by the user, safe inside a document.
std::string Nome(std::string_view t) { return TestoDatiRTF(t); }

// Numbers: fixed decimals, at least one integer digit, "." separator.
std::string L1(double v) { return FormattaNumero(v, 1); }
std::string L2(double v) { return FormattaNumero(v, 2); }
std::string L6(double v) { return FormattaNumero(v, 6); }
std::string Intero(Long v) { return std::to_string(v); }
// A non-negative whole number after its sign position (one blank).
std::string ConSegno(Long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

// The kind code that selects the layout. TRV, PLT, PAL and PLP are tested by name below; whatever
// else comes is described as a plinth.
std::string Genere(const Elemento& e) { return e.Genere(); }

// Positions count from 0 and must lie inside both the job's count and the array's last index. A
// null result makes the callers leave the stratigraphy details out.
const Stratigrafia* StratigrafiaAlPosto(Long posizione) {
    if (posizione < 0 || posizione >= lavoro.NumStratigrafie || posizione > lavoro.Stratigrafie.limite()) return nullptr;
    return &lavoro.Stratigrafie[posizione];
}

// A depth of exactly -1 marks absent groundwater; other values are printed as a depth in cm.
// conParagrafo acts on the absent text alone, since the depth line closes its paragraph in either
// case.
std::string Falda(Single quota, bool conParagrafo, bool inglese) {
    if (quota == -1.0f) {
        std::string t = inglese ? "Groundwater absent" : "Falda non presente";
        if (conParagrafo) t += "\\par ";
        return Accodato(t);
    }
    return Accodato((inglese ? "Groundwater depth:  " : "Profondit\xc3\xa0 falda:  ") + L1(quota) + "  cm\\par ");
}

}  // namespace

// True for a single pile and for a pile cap. The property panel relies on the same test to fill
// the defaults and to choose which result families to clear, so a change here reaches beyond the
// texts.
bool ElementoAPali(const Elemento& e) {
    const std::string g = Genere(e);
    return g == "PAL" || g == "PLP";
}

// Looks at the full type, not the kind: a cap of type "PLP 4" counts as a single pile, other caps
// do not. The texts use it to choose between singular and plural.
bool ElementoPaloSingolo(const Elemento& e) {
    const std::string t = e.Tipo.rifilato();
    return t == "PAL" || t == "PLP 4";
}

// Elements count from 1, so index 0 is refused. Both the job's count and the array limit are
// tested, and callers index Elementi on the strength of this answer.
bool ElementoValido(Long elemento) {
    return elemento >= 1 && elemento <= lavoro.NumElementi && elemento <= lavoro.Elementi.limite();
}

// Replaces zeros with 1 and leaves other values as they are, so a second call changes nothing. The
// panel fills both its edit copy and the element it compares with through here; filling them
// differently would make an untouched element look edited.
void ImpostaDefaultPali(Elemento& c, bool anchePalo1) {
    for (Long* campo : {&c.TipoPalo, &c.DatoPalo2, &c.TipoIniezione, &c.TipoTerreno})
        if (*campo == 0) *campo = 1;
    if (anchePalo1 && c.DatoPalo1 == 0) c.DatoPalo1 = 1;
}

// Sums the layer thicknesses in cm: layers of 200, 350 and 450 give 1000. The id has two uses: it
// finds the list position, which holds the layer count, and it is itself the row of Strati. An
// unknown id gives 0, and the count is capped at the columns that exist.
Single SpessoreStratigrafia(Long id) {
    const Long pos = PosizioneStratigrafia(id);
    if (pos < 0 || id < 0 || id > lavoro.Strati.righe()) return 0;
    const Long n = std::min<Long>(lavoro.Stratigrafie[pos].NumStrati, lavoro.Strati.colonne());
    Single totale = 0;
    for (Long i = 1; i <= n; ++i) totale += lavoro.Strati(id, i).Spessore;
    return totale;
}

// Describes the element as stored in the job, so edits still waiting in the panel do not show
// here. The wording is Italian whatever the program language.
std::string TestoInformazioniElemento(Long elemento) {
    if (!ElementoValido(elemento)) return {};
    const Elemento& el = lavoro.Elementi[elemento];
    Elemento copia = el;
    const std::string g = Genere(el);
    const bool pali = ElementoAPali(el);
    std::string s;
    if (!pali) {
        s += Grassetto("Propriet\xc3\xa0 elemento: " + Nome(el.Nome.str()));
        s += Semplice("\\par ");
        if (g == "TRV") {
            s += Accodato("Dimensioni della trave B x L x H:\\par " + L1(el.B) + " x " + L1(el.L) + " x " + L1(el.H) +
                          "  cm\\par " + "Lunghezza totale travata:  " + L1(el.LTravata) + "  cm\\par\\par ");
        } else if (g == "PLT") {
            // The settings hold the fraction to take off each side of the mat: with 0.1, a stored
            // side of 500 cm is shown as 450.0.
            const Single b = el.B * (1.0f - impostazioni.RiduzioneBasePlatea);
            const Single l = el.L * (1.0f - impostazioni.RiduzioneLunghezzaPlatea);
            s += Accodato("Elemento della macro platea n. " + ConSegno(el.NumMacroPlatea) + "\\par " +
                          "Dimensioni complessive: B x L x H:\\par " + L1(b) + " x " + L1(l) + " x " + L1(el.H) +
                          "  cm\\par ");
        } else {
            s += Accodato("Dimensioni del plinto B x L x H:\\par " + L1(el.B) + " x " + L1(el.L) + " x " + L1(el.H) +
                          "  cm\\par ");
        }
        s += Accodato("Quota di base della fondazione: " + L1(el.QuotaBase) + " cm\\par\\par ");
    } else {
        s += Grassetto("Propriet\xc3\xa0 elemento: n. " + Intero(el.Numero) + "\\par " + DescrizioneTipoPalo(elemento));
        // The defaults go into the local copy, leaving the job untouched. They must be in place
        // before the pile type is tested below. DatoPalo1 is left alone because this text does not
        // print it.
        ImpostaDefaultPali(copia, false);
        s += Semplice("\\par ");
        const bool micro = copia.TipoPalo == 3;
        if (micro) {
            switch (copia.TipoIniezione) {
                case 1: s += Accodato("Modalit\xc3\xa0 di iniezione: assenza d'iniezione\\par "); break;
                case 2: s += Accodato("Modalit\xc3\xa0 di iniezione: unica\\par "); break;
                case 3: s += Accodato("Modalit\xc3\xa0 di iniezione: ripetuta\\par "); break;
                default: break;
            }
            switch (copia.TipoTerreno) {
                case 1: s += Accodato("Tipologia di terreno: coesivo\\par "); break;
                case 2: s += Accodato("Tipologia di terreno: incoerente\\par "); break;
                default: break;
            }
        }
        if (g == "PLP") {
            Single l = 0, b = 0;
            // The call takes l before b, while the text prints b first; swapping the arguments
            // would exchange the two sides.
            DimensioniPianta(elemento, l, b);
            s += Accodato("Dimensioni del plinto ");
            s += Semplice("B x L x H:\\par " + L1(b) + " x " + L1(l) + " x " + L1(el.H) + "  cm\\par ");
        }
        s += Semplice((ElementoPaloSingolo(el) ? "Lunghezza palo:  " : "Lunghezza pali:  ") + L1(copia.LunghezzaPalo) +
                      "  cm\\par ");
        s += Accodato("Diametro palo:  " + L1(copia.DiametroPalo) + "  cm\\par ");
        if (micro)
            s += Accodato("Diametro del bulbo = " + L1(copia.DiametroBulbo) + "  cm\\par " + "Lunghezza del bulbo = " +
                          L1(copia.LunghezzaBulbo) + "  cm\\par ");
        s += Accodato("Tratto svettante:  " + L1(copia.TrattoSvettante) + "  cm\\par\\par ");
        s += Accodato("Modulo elastico dei pali = " + L1(copia.EPalo) + "\\par ");
        s += Accodato("Peso specifico dei pali = " + L6(copia.PesoPalo) + "\\par\\par ");
        const auto vincolo = [](const char* testo, Long flag) {
            return std::string(testo) + (flag != 0 ? "s\xc3\xac\\par " : "no\\par ");
        };
        s += Accodato("Vincoli:\\par " + vincolo("Testa, svincolo flessionale: ", copia.SvincoloTesta) +
                      vincolo("Piede, vincolo rotazione: ", copia.VincoloPiedeRot) +
                      vincolo("Piede, vincolo traslazione orizzontale: ", copia.VincoloPiedeOriz) +
                      vincolo("Piede, vincolo traslazione verticale: ", copia.VincoloPiedeVert) + "\\par ");
        s += Accodato("Coefficienti d'efficienza pali:\\par Eff. Car. Lim. assiale = " + L2(copia.EffGruppoV) +
                      "\\par Eff. Car. Critico assiale = " + L2(copia.EffGruppoC) +
                      "\\par Eff. Car. Lim. trasversale = " + L2(copia.EffGruppoT) + "\\par\\par ");
    }

    const Long id = el.Strat.Id;
    // The stratigraphy is looked up by the id stored in the element, not by the panel's current
    // selection. An id that matches none leaves the heading with nothing below it.
    const Long posizione = PosizioneStratigrafia(id);
    s += Grassetto("Stratigrafia corrente:\\par ");
    if (const Stratigrafia* st = StratigrafiaAlPosto(posizione)) {
        s += Semplice(Nome(st->Nome.rifilato()) + "\\par ");
        s += Accodato("Profondit\xc3\xa0:  " + L1(SpessoreStratigrafia(id)) + "  cm\\par ");
        s += Falda(st->QuotaFalda, true, false);
    }

    return IntestazioneRTF() + s + ChiusuraRTF();
}

// Kind, name and plan sizes come from the stored element; pile length, pile diameter and
// foundation depth come from the edit copy, and the stratigraphy is the one selected in the panel.
// A depth just typed therefore enters the check below before it is applied. The copy must have
// been read from this same element, as nothing here compares the two.
std::string TestoDatiElemento(Long elemento) {
    if (!ElementoValido(elemento)) return {};
    const bool en = lavoro.LinguaInglese != 0;
    const Elemento& el = lavoro.Elementi[elemento];
    const Elemento& c = lavoro.CopiaElemento;
    const std::string g = Genere(el);
    const bool pali = ElementoAPali(el);
    const auto bxlxh = [](Single b, Single l, Single h, const char* fine = "\\par ") {
        return "B x L x H:  " + L1(b) + " x " + L1(l) + " x " + L1(h) + "  cm" + fine;
    };
    std::string s;
    const std::string titolo = en ? "Element property: " : "Propriet\xc3\xa0 elemento: ";
    if (pali)
        s += Grassetto(titolo + "n. " + Intero(el.Numero) + " - " + DescrizioneTipoPalo(elemento));
    else
        s += Grassetto(titolo + Nome(el.Nome.str()));
    s += Semplice("\\par ");
    if (g == "TRV") {
        s += Grassetto(en ? "Beam size:\\par " : "Dimensioni della trave:\\par ");
        s += Semplice(bxlxh(el.B, el.L, el.H));
        s += Accodato((en ? "Total beam length:  " : "Lunghezza totale travata:  ") + L1(el.LTravata) + "  cm\\par\\par ");
    } else if (g == "PLT") {
        s += Grassetto((en ? "Macro mats element n. " : "Elemento della macro platea n. ") + ConSegno(el.NumMacroPlatea) +
                       "\\par ");
        s += Semplice(en ? "Overall dimensions:\\par " : "Dimensioni complessive:\\par ");
        s += Semplice(bxlxh(el.B * (1.0f - impostazioni.RiduzioneBasePlatea), el.L * (1.0f - impostazioni.RiduzioneLunghezzaPlatea), el.H,
                            "\\par\\par "));
    } else if (!pali) {
        s += Grassetto(en ? "Plinth size:\\par " : "Dimensioni del plinto:\\par ");
        s += Semplice(bxlxh(el.B, el.L, el.H, "\\par\\par "));
    }
    // Separate from the chain above, which leaves piles out: a pile cap gets its plinth size here
    // and then its pile data below.
    if (g == "PLP") {
        s += Grassetto(en ? "Plinth size:\\par " : "Dimensioni del plinto:\\par ");
        if (en) {
            s += Semplice(bxlxh(el.B, el.L, el.H));
        } else {
            Single l = 0, b = 0;
            DimensioniPianta(elemento, l, b);
            s += Semplice(bxlxh(b, l, el.H));
        }
    }
    if (pali) {
        const bool singolo = ElementoPaloSingolo(el);
        const char* lunghezza = en ? (singolo ? "Length pile:  " : "Length piles:  ")
                                   : (singolo ? "Lunghezza palo:  " : "Lunghezza pali:  ");
        s += Semplice(lunghezza + L1(c.LunghezzaPalo) + "  cm\\par ");
        s += Accodato((en ? "Diameter pile:  " : "Diametro palo:  ") + L1(c.DiametroPalo) + "  cm\\par\\par ");
    }
    if (const Stratigrafia* st = StratigrafiaAlPosto(lavoro.StratigrafiaCorrente)) {
        s += Grassetto(en ? "Current stratigraphy:\\par " : "Stratigrafia corrente:\\par ");
        s += Semplice(Nome(st->Nome.rifilato()) + "\\par ");
        const Single totale = SpessoreStratigrafia(st->Id);
        const char* profondita = en ? (pali ? "Tip depth:  " : "Depth:  ") : "Profondit\xc3\xa0:  ";
        s += Accodato(profondita + L1(totale) + "  cm\\par ");
        s += Falda(st->QuotaFalda, false, en);
        // The layers must reach the foundation base and, for piles, the tip as well. With a base
        // at 150, piles of 1000 and layers totalling 1100, the base passes but the tip at 1150
        // raises the error. Reaching the exact bottom is accepted.
        bool errore = totale < c.QuotaBase;
        if (!errore && pali) errore = static_cast<Single>(c.LunghezzaPalo + c.QuotaBase) > totale;
        if (errore) {
            s += Accodato("\\par ");
            s += TestoRTFRosso(en ? "ERROR!\\par Foundation level less than the thickness of the current stratigraphy."
                                  : "ERRORE!\\par Quota di fondazione inferiore allo spessore della stratigrafia corrente.",
                               kCorpo, 0, 1);
        }
    }
    return IntestazioneRTF() + s + ChiusuraRTF();
}

// --- Action tables -----------------------------------------------------------------

namespace {

// Chooses both the unit in the heading and the conversion of the values, which keeps the two in
// step.
enum class Misura { Lunghezza, Forza, Pressione, Momento };

struct Colonna {
    int valore;  // 1..7 in record order
    Misura misura;
};

// The seven fields act as numbered slots whose meaning depends on the table: slot 1 is an
// eccentricity for shallow elements, a shear for mats and a moment for piles. A number outside 1
// to 6 gives TTmax.
Single ValoreN(const CombElemento& c, int n) {
    switch (n) {
        case 1: return c.EccB;
        case 2: return c.EccL;
        case 3: return c.TB;
        case 4: return c.TL;
        case 5: return c.N;
        case 6: return c.TTmin;
        default: return c.TTmax;
    }
}

std::string Unita(Misura m, int dim) {
    switch (m) {
        case Misura::Lunghezza: return UnitaLunghezza(dim, 1);
        case Misura::Forza: return UnitaForza(dim, 1);
        case Misura::Pressione: return UnitaPressione(dim);
        case Misura::Momento: return UnitaMomento(dim);
    }
    return {};
}

std::string Valore(Misura m, Single v, int dim) {
    switch (m) {
        case Misura::Lunghezza: return ValoreLunghezza(v, dim);
        case Misura::Forza: return ValoreForza(v, dim);
        case Misura::Pressione: return ValorePressione(v, dim);
        case Misura::Momento: return ValoreMomento(v, dim);
    }
    return {};
}

// Describes one table. The captions begin with three fixed columns (number, type, seismic) and
// continue with one per entry of colonne. The first column sits at the margin, so tab needs two
// stops more than colonne has entries: 7 value columns take 9 stops. dimensione is in half points
// like kCorpo, so 14 is 7 point.
struct Tabella {
    int dimensione;
    std::vector<std::pair<bool, Single>> tab;  // (right aligned, cm)
    const char* intestazione;
    std::vector<Colonna> colonne;
    bool filtro;  // mat elements: only combinations used by a check
};

// Rows of a table take about this many characters: the output is reserved
// once, so that a long table is not copied at every growth.
constexpr std::size_t kCaratteriRiga = 400;

// Appends to s, so a caller can write the document header into the same string first.
void Costruisci(Long elemento, const Tabella& t, std::string& s) {
    // For 100 combinations this reserves 1024 + 40000 characters beyond the present length. The
    // max keeps a negative count from turning into a huge unsigned size.
    if (ElementoValido(elemento))
        s.reserve(s.size() + 1024 + kCaratteriRiga * static_cast<std::size_t>(std::max<Long>(0, lavoro.Elementi[elemento].NumComb)));
    s += TestoRTF("Sollecitazioni:\\par ", kCorpo, 0, 0);
    // \pard resets the paragraph format, tab stops included, so the stops have to follow it. The
    // later \par breaks carry them on to the rows.
    s += "\\pard";
    for (const auto& [destro, cm] : t.tab) s += destro ? TabDestro(cm) : TabSinistro(cm);
    s += TestoRTF(t.intestazione, t.dimensione, 0, 1);
    // Three tabs pass over the type and seismic columns, so that the first unit falls under the
    // fourth caption.
    s += TestoRTF("n.\\tab\\tab\\tab ", t.dimensione, 0, 0);
    for (std::size_t k = 0; k < t.colonne.size(); ++k) {
        if (k > 0) s += "\\tab ";
        s += Unita(t.colonne[k].misura, t.dimensione);
    }
    s += "\\par ";
    // Title, captions and units are already written by now, so a bad index yields a table without
    // rows, not an empty text.
    if (!ElementoValido(elemento) || elemento > lavoro.CombElementi.righe()) return;
    const Long n = std::min<Long>(lavoro.Elementi[elemento].NumComb, lavoro.CombElementi.colonne());
    for (Long k = 1; k <= n; ++k) {
        const CombElemento& c = lavoro.CombElementi(elemento, k);
        // A mat row is dropped when neither the bearing nor the settlement check uses it; one of
        // the two is enough to keep it.
        if (t.filtro && !CombUsataPortanza(c.Tipo, c.Sisma) && !CombUsataCedimenti(c.Tipo, c.Sisma)) continue;
        // Prints the combination's own number, 7 as "007", not the loop counter, so the rows left
        // by the filter keep their numbering, gaps included.
        s += FormattaZeri(c.Numero, 3);
        s += "\\tab ";
        s += Rifila(NomeCombinazione(c.Tipo, c.Sisma));
        s += "\\tab ";
        s += Rifila(SiNo(c.Sisma));
        s += "\\tab ";
        for (std::size_t j = 0; j < t.colonne.size(); ++j) {
            if (j > 0) s += "\\tab ";
            const Single v = ValoreN(c, t.colonne[j].valore);
            // The length columns are the eccentricities: the mark of a
            // plinth without axial force reads "N.C.".
            if (t.colonne[j].misura == Misura::Lunghezza && EccentricitaSenzaAssiale(v))
                s += TestoRTF("N.C.", t.dimensione, 0, 0);
            else
                s += Valore(t.colonne[j].misura, v, t.dimensione);
        }
        s += "\\par ";
    }
}


// Built on the first call and then shared by reference. The values follow the slot order 1 to 7.
const Tabella& TabellaSup() {
    static const Tabella t{
        14,
        {{false, 0.75f}, {false, 2.25f}, {true, 4}, {true, 5.25f}, {true, 6.75f}, {true, 8.5f}, {true, 10},
         {true, 11.5f}, {true, 13}},
        "Cmb\\tab Tipo\\tab Sism.\\tab Ecc. B\\tab Ecc. L\\tab S.Taglio B\\tab S.Taglio L\\tab S.Normale\\tab T.T. "
        "min\\tab T.T. max\\par ",
        {{1, Misura::Lunghezza},
         {2, Misura::Lunghezza},
         {3, Misura::Forza},
         {4, Misura::Forza},
         {5, Misura::Forza},
         {6, Misura::Pressione},
         {7, Misura::Pressione}},
        false};
    return t;
}

// The pressures N1 to N4 are read from slots 5 down to 2, and the two shears from slots 1 and 6;
// slot 7 is not shown. The order of colonne must match the captions.
const Tabella& TabellaPlatea() {
    static const Tabella t{
        16,
        {{false, 0.75f}, {true, 2.5f}, {true, 4.25f}, {true, 6}, {true, 7.75f}, {true, 9.5f}, {true, 11.25f}, {true, 13}},
        "Cmb\\tab Tipo\\tab Sis.\\tab Press.N1\\tab Press.N2\\tab Press.N3\\tab Press.N4\\tab S.Taglio X\\tab "
        "S.Taglio Y\\par ",
        {{5, Misura::Pressione},
         {4, Misura::Pressione},
         {3, Misura::Pressione},
         {2, Misura::Pressione},
         {1, Misura::Forza},
         {6, Misura::Forza}},
        true};
    return t;
}

// Reads the slots backwards, from 5 to 1, to print N, Tx, Ty, Mx, My.
const Tabella& TabellaPali() {
    static const Tabella t{
        16,
        {{false, 0.75f}, {false, 2.5f}, {true, 5}, {true, 7}, {true, 8.75f}, {true, 10.75f}, {true, 12.75f}},
        "Cmb\\tab Tipo\\tab Sism.\\tab N\\tab Tx\\tab Ty\\tab Mx\\tab My\\par ",
        {{5, Misura::Forza}, {4, Misura::Forza}, {3, Misura::Forza}, {2, Misura::Momento}, {1, Misura::Momento}},
        false};
    return t;
}

// Returns the bare table, without document header or closing, so it has to be placed inside an RTF
// document.
std::string Frammento(Long elemento, const Tabella& t) {
    std::string s;
    Costruisci(elemento, t, s);
    return s;
}

}  // namespace

std::string TabellaAzioniSup(Long elemento) { return Frammento(elemento, TabellaSup()); }
std::string TabellaAzioniPlatea(Long elemento) { return Frammento(elemento, TabellaPlatea()); }
std::string TabellaAzioniPali(Long elemento) { return Frammento(elemento, TabellaPali()); }

std::string TestoAzioniElemento(Long elemento) {
    if (!ElementoValido(elemento)) return {};
    const Elemento& el = lavoro.Elementi[elemento];
    const std::string g = el.Genere();
    std::string s = IntestazioneRTF();
    // The record does not say which meaning its slots have, so the kind must pick the matching
    // table; a wrong one would print moments as eccentricities, for example.
    if (g == "PAL" || g == "PLP")
        Costruisci(elemento, TabellaPali(), s);
    else if (g == "PLT")
        Costruisci(elemento, TabellaPlatea(), s);
    else
        Costruisci(elemento, TabellaSup(), s);
    s += ChiusuraRTF();
    return s;
}

}  // namespace vantora
