#include "shallow/bearing/messages.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/rtf.h"
#include "shallow/bearing/bearing_record.h"

namespace vantora {
namespace {

constexpr int kDimensione = 18;

// The pieces of a combination line, one per part of a composed code.
enum Pezzo {
    kInclinazione,   // A: inclination factors not determinable
    kPortanzaNulla,  // B: zero limit pressure
    kScorrTNullo,    // C: zero transverse sliding resistance
    kScorrLNullo,    // D: zero longitudinal sliding resistance
    kScorrTNV,       // E: transverse sliding not verified
    kScorrLNV,       // F: longitudinal sliding not verified
    kPortanzaNV,     // G: bearing not verified
    kEccentricita,   // H: eccentricity outside the admitted range
    kTrazione,       // I: tensile axial force
    kNonPrevisto,    // J: unforeseen error
};

const char* TestoPezzo(Pezzo p, bool inglese) {
    switch (p) {
        case kInclinazione:
            return inglese ? " - Could not determine coeff. of load inclination\\par "
                           : " - Impossibile determinare i coeff. d'Inclinazione del carico\\par ";
        case kPortanzaNulla:
            return inglese ? " - The bearing value is null\\par "
                           : " - Il valore di verifica a schiacciamento è nullo\\par ";
        case kScorrTNullo:
            return inglese ? " - Sliding resistance in direction trasversal is null\\par "
                           : " - Il valore di verifica a scorrimento parallelamente alla base è nullo\\par ";
        case kScorrLNullo:
            return inglese ? " - Sliding resistance in direction longitudinal is null\\par "
                           : " - Il valore di verifica a scorrimento parallelamente alla lunghezza è nullo\\par ";
        case kScorrTNV:
            return inglese ? " - Sliding resistance in direction trasversal check = NV\\par "
                           : " - Verifica a scorrimento parallelamente alla base = NV\\par ";
        case kScorrLNV:
            return inglese ? " - Sliding resistance in direction longitudinal check = NV\\par "
                           : " - Verifica a scorrimento parallelamente alla lunghezza = NV\\par ";
        case kPortanzaNV:
            return inglese ? " - compression check = NV\\par " : " - Verifica a schiacciamento = NV\\par ";
        case kEccentricita:
            return inglese ? " - Excessive eccentricity! (0 < eccentricity/size < 0.3)\\par "
                           : " - Eccentricità eccessiva! (0 < eccenticità/dimensione < 0.3)\\par ";
        case kTrazione:
            return inglese ? " - The value of the normal stress is positive\\par "
                           : " - Il valore dello sforzo normale è positivo\\par ";
        case kNonPrevisto: break;
    }
    return inglese ? " - Unforeseen error!\\par " : " - Errore non previsto!\\par ";
}

struct CodicePezzi {
    Long codice;
    std::initializer_list<Pezzo> pezzi;
};

// Composed codes of the fully computed records (bearing part 0, 9 or 90,
// or 6 without bearing check), the tensile code and the codes of the
// eccentricity family when the record is not one of that family (23 and
// 42 as the codes alone read).
const CodicePezzi kCodici[] = {
    {-999, {kTrazione}},
    {-40, {kScorrTNullo, kScorrLNV}},
    {-30, {kScorrLNV}},
    {6, {kInclinazione}},
    {9, {kPortanzaNulla}},
    {10, {kScorrTNullo}},
    {11, {kScorrLNullo}},
    {16, {kInclinazione, kScorrTNullo}},
    {17, {kInclinazione, kScorrLNullo}},
    {19, {kPortanzaNulla, kScorrTNullo}},
    {20, {kPortanzaNulla, kScorrLNullo}},
    {21, {kScorrTNullo, kScorrLNullo}},
    {23, {kEccentricita}},
    {27, {kInclinazione, kScorrTNullo, kScorrLNullo}},
    {30, {kPortanzaNulla, kScorrTNullo, kScorrLNullo}},
    {31, {kScorrTNV}},
    {36, {kInclinazione, kScorrLNV}},
    {37, {kInclinazione, kScorrTNV}},
    {39, {kPortanzaNulla, kScorrLNV}},
    {40, {kPortanzaNulla, kScorrTNV}},
    {42, {kScorrLNullo, kScorrTNV}},
    {46, {kInclinazione, kScorrTNullo, kScorrLNV}},
    {48, {kInclinazione, kScorrLNullo, kScorrTNV}},
    {49, {kPortanzaNulla, kScorrTNullo, kScorrLNV}},
    {51, {kPortanzaNulla, kScorrLNullo, kScorrTNV}},
    {61, {kScorrTNV, kScorrLNV}},
    {67, {kInclinazione, kScorrTNV, kScorrLNV}},
    {70, {kPortanzaNulla, kScorrTNV, kScorrLNV}},
    {90, {kPortanzaNV}},
    {100, {kPortanzaNV, kScorrTNullo}},
    {101, {kPortanzaNV, kScorrLNullo}},
    {111, {kPortanzaNV, kScorrTNullo, kScorrLNullo}},
    {120, {kPortanzaNV, kScorrLNV}},
    {121, {kPortanzaNV, kScorrTNV}},
    {130, {kPortanzaNV, kScorrTNullo, kScorrLNV}},
    {132, {kPortanzaNV, kScorrTNV, kScorrLNullo}},
    {151, {kPortanzaNV, kScorrTNV, kScorrLNV}},
};

// The eccentricity family: base 2 with its sliding parts (transverse 0, 10
// or 31; longitudinal 0, 11 or 30), eccentricity first.
const CodicePezzi kCodiciEccentricita[] = {
    {2, {kEccentricita}},
    {12, {kEccentricita, kScorrTNullo}},
    {13, {kEccentricita, kScorrLNullo}},
    {23, {kEccentricita, kScorrTNullo, kScorrLNullo}},
    {32, {kEccentricita, kScorrLNV}},
    {33, {kEccentricita, kScorrTNV}},
    {42, {kEccentricita, kScorrTNullo, kScorrLNV}},
    {44, {kEccentricita, kScorrTNV, kScorrLNullo}},
    {63, {kEccentricita, kScorrTNV, kScorrLNV}},
};

template <std::size_t N>
const CodicePezzi* Cerca(const CodicePezzi (&tabella)[N], Long codice) {
    for (const CodicePezzi& c : tabella)
        if (c.codice == codice) return &c;
    return nullptr;
}

// Own line of an element-wide code; nullptr for other codes.
const char* TestoErroreElemento(Long codice, bool inglese) {
    switch (codice) {
        case 1:
            return inglese ? "Error: The base size is larger than the length of the base\\par "
                           : "Errore: Le dimensioni della base sono maggiori di quelle relative alla lunghezza\\par ";
        case 3:
            return inglese ? "Error: The friction angle value is null at the ground-based interface\\par "
                           : "Errore: Il valore dell'angolo di resistenza al taglio è nullo all'interfaccia "
                             "terreno-fondazione\\par ";
        case 4:
            return inglese ? "Error: One or more dimensions of the foundation are nil\\par "
                           : "Errore: Una o più dimensioni della fondazione sono nulle\\par ";
        case 5:
            return inglese ? "Error: The friction angle value is null in one or more layers of soil present in the "
                             "breaking wedge\\par "
                           : "Errore: Il valore dell'angolo di resistenza al taglio è nullo in uno o più strati di "
                             "terreno presenti nel cuneo di rottura\\par ";
        case 7:
            return inglese ? "Error: Wedge breaking beyond the thickness of the soil stratigraphy\\par "
                           : "Errore: Cuneo di rottura oltre lo spessore della stratigrafia di terreno\\par ";
        case 8:
            return inglese ? "Error: Foundation share beyond the thickness of soil stratigraphy\\par "
                           : "Errore: Quota della fondazione oltre lo spessore della stratigrafia di terreno\\par ";
        case -3:
            return inglese ? "Error: The value of undrained cohesion is null at the ground-based\\par "
                           : "Errore: Il valore della coesione non drenata è nullo all'interfaccia "
                             "terreno-fondazione\\par ";
        case -5:
            return inglese ? "Error: The value of undrained cohesion is nil in one or more layers of soil present "
                             "in the breaking wedge\\par "
                           : "Errore: Il valore della coesione non drenata è nullo in uno o più strati di terreno "
                             "presenti nel cuneo di rottura\\par ";
        default: return nullptr;
    }
}

// Own lines of the codes 160, 161, 162; nullptr for other codes.
const char* TestoNonCalcolabile(Long codice, bool inglese) {
    switch (codice) {
        case 160:
            return inglese ? "Bearing check can not be calculated\\par "
                           : "Verifica portanza verticale non calcolabile\\par ";
        case 161:
            return inglese ? "Sliding resistance in direction longitudinal check can not be calculated\\par "
                           : "Verifica scorrimento lungo la dir. L non calcolabile\\par ";
        case 162:
            return inglese ? "Sliding resistance in direction trasversal check can not be calculated\\par "
                           : "Verifica scorrimento lungo la dir. B non calcolabile\\par ";
        default: return nullptr;
    }
}

// The combination number with three digits at least ("000": 7 gives 007).
std::string Etichetta(Long numero) {
    std::string cifre = std::to_string(std::labs(static_cast<long>(numero)));
    if (cifre.size() < 3) cifre.insert(0, 3 - cifre.size(), '0');
    return numero < 0 ? "-" + cifre : cifre;
}

// The mat number after a sign position: a blank for numbers not below 0.
std::string NumeroConSegno(Long n) { return (n < 0 ? "-" : " ") + std::to_string(std::labs(static_cast<long>(n))); }

Long NumeroCombinazione(const Matrice<CombElemento>& t, Long riga, Long colonna) {
    if (riga < 0 || riga > t.righe() || colonna < 0 || colonna > t.colonne()) return 0;
    return t(riga, colonna).Numero;
}

// A record without bearing check: the family of base codes 2 and 6.
bool SenzaVerificaPortanza(const RisultatoPortanza& r) {
    return r.RapportoQ == kRapportoNonCalcolabile && r.Qlim == 0.0f;
}

// The pieces of a record with base -1: "unforeseen error", then the checks
// that its ratios give as not calculable or not verified.
std::vector<Pezzo> PezziErroreCalcolo(const RisultatoPortanza& r) {
    std::vector<Pezzo> p{kNonPrevisto};
    if (r.RapportoQ == kRapportoNonCalcolabile)
        p.push_back(kPortanzaNulla);
    else if (r.RapportoQ > 1.0f)
        p.push_back(kPortanzaNV);
    if (r.RapportoTB == kRapportoNonCalcolabile)
        p.push_back(kScorrTNullo);
    else if (r.RapportoTB > 1.0f)
        p.push_back(kScorrTNV);
    if (r.RapportoTL == kRapportoNonCalcolabile)
        p.push_back(kScorrLNullo);
    else if (r.RapportoTL > 1.0f)
        p.push_back(kScorrLNV);
    return p;
}

}  // namespace

std::string MessaggiVerificaSup(Long elemento) {
    if (elemento < 1 || elemento > Mod.NumElementi || elemento > Mod.Elementi.limite()) return {};
    const auto& tabella = Ris.RisultatiPortanza;
    if (elemento > tabella.righe()) return {};
    const Elemento& el = Mod.Elementi[elemento];
    const bool inglese = Mod.LinguaInglese != 0;

    const bool platea = el.Genere() == "PLT";
    Long posizione = 0;
    if (platea) {
        for (Long m = 1; m <= Mod.MacroPlatee.limite(); ++m) {
            if (Mod.MacroPlatee[m].NumPlatea == el.NumMacroPlatea) {
                posizione = m;
                break;
            }
        }
    }
    const std::string titolo = NomeUnitaPortanza(elemento);

    std::string testo;
    const auto aggiungi = [&](const std::string& pezzo) {
        if (testo.empty()) testo = TestoRTF(titolo, kDimensione, 0, 1) + TestoRTF("\\par ", kDimensione, 0, 0);
        testo += TestoRTF(pezzo, kDimensione, 0, 0);
    };

    for (Long j = 1; j <= tabella.colonne(); ++j) {
        const RisultatoPortanza& r = tabella(elemento, j);
        const Long codice = r.CodiceErrore;
        if (codice == 0) continue;
        const std::string riga = "Cmb." + Etichetta(platea ? NumeroCombinazione(Mod.CombMacroPlatee, posizione, j)
                                                           : NumeroCombinazione(Mod.CombElementi, elemento, j));
        const auto righe = [&](const auto& pezzi) {
            for (const Pezzo p : pezzi) aggiungi(riga + TestoPezzo(p, inglese));
        };

        if (const char* t = TestoErroreElemento(codice, inglese)) {
            aggiungi(t);
            break;
        }
        if (const char* t = TestoNonCalcolabile(codice, inglese)) {
            aggiungi(t);
            continue;
        }
        if (codice == kCodiceEccentricitaPlinto) {
            aggiungi(inglese ? "Errore: eccentricità eccessiva\\par " : riga + " -  Eccentricità eccessiva\\par ");
            continue;
        }
        if (codice == kCodiceErroreCalcolo) {
            righe(PezziErroreCalcolo(r));
            continue;
        }
        const CodicePezzi* c = nullptr;
        if (SenzaVerificaPortanza(r)) c = Cerca(kCodiciEccentricita, codice);
        if (c == nullptr) c = Cerca(kCodici, codice);
        if (c != nullptr)
            righe(c->pezzi);
        else
            aggiungi(riga + TestoPezzo(kNonPrevisto, inglese));
    }

    if (!testo.empty()) testo += TestoRTF("\\par ", kDimensione, 0, 0);
    return testo;
}

std::string NomeUnitaPortanza(Long elemento) {
    const Elemento& el = Mod.Elementi[elemento];
    if (el.Genere() == "PLT") return "Macro platea n. " + NumeroConSegno(el.NumMacroPlatea);
    return el.Nome.rifilato();
}

}  // namespace vantora
