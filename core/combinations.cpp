/*
 * Decides which load combinations a check takes, by looking up their type and seismic code in a
 * table of 16 switches, one table for bearing and one for settlements in Mod. CombinazioniDefault
 * writes both tables; CombUsataPortanza, CombUsataCedimenti and SlotCombPortanza read them at each
 * call, so a changed switch counts from the next call. The naming functions ignore the switches
 * and depend on type, seismic code and, in part, the language. The pile services look up an
 * element's trimmed type code in a fixed table of layouts.
 */
#include "core/combinations.h"

#include <array>
#include <initializer_list>

#include "core/model.h"
#include "core/numtext.h"

namespace vantora {
namespace {

using TabellaSlot = std::array<Integer, 16>;

bool Acceso(const TabellaSlot& t, int slot) { return t[static_cast<std::size_t>(slot)] == 1; }

// Types 1, 6 and 9 have two seismic slots, and either one being on is enough. Type 6 without a
// seismic code is refused whatever the switches say. The seismic code is only compared with 0, so
// 50 and 120 give the same answer. SlotCombPortanza repeats this mapping, so a change of slots
// must be made in both.
bool CombUsata(const TabellaSlot& t, Integer tipo, Integer sisma) {
    const bool sismica = sisma != 0;
    switch (tipo) {
        case 0: return Acceso(t, sismica ? 1 : 0);
        case 1: return sismica ? (Acceso(t, 3) || Acceso(t, 6)) : Acceso(t, 2);
        case 2: return Acceso(t, 10);
        case 3: return Acceso(t, 11);
        case 4: return Acceso(t, 12);
        case 5: return Acceso(t, 9);
        case 6: return sismica && (Acceso(t, 8) || Acceso(t, 13));
        case 7: return Acceso(t, 14);
        case 9: return sismica ? (Acceso(t, 5) || Acceso(t, 7)) : Acceso(t, 4);
        case 10: return Acceso(t, 15);
        default: return false;  // type 8 and unknown types
    }
}

// Pile layouts by trimmed type code.
struct Disposizione {
    const char* codice;
    const char* nomeIt;
    const char* nomeEn;
    Integer pali;
};

constexpr std::array<Disposizione, 8> kDisposizioni{{
    {"PAL", "Palo singolo", "Single pile", 1},
    {"PLP 4", "Plinto su un palo", "Plinth on a single pile", 1},
    {"PLP 5", "Plinto su due pali", "Plinth on 2 piles", 2},
    {"PLP 6", "Plinto su tre pali", "Plinth on 3 piles", 3},
    {"PLP 7", "Plinto su quattro pali", "Plinth on 4 piles", 4},
    {"PLP 8", "Plinto su cinque pali", "Plinth on 5 piles", 5},
    {"PLP 9", "Plinto su cinque pali", "Plinth on 5 piles", 5},
    {"PLP 10", "Plinto su sei pali", "Plinth on 6 piles", 6},
}};

// The pointer leads into the constant table, so it stays valid for the whole run.
const Disposizione* CercaDisposizione(const std::string& codice) {
    for (const auto& d : kDisposizioni)
        if (codice == d.codice) return &d;
    return nullptr;
}

// The element at `elemento`, or nullptr when the index is outside the table.
const Elemento* ElementoSicuro(Long elemento) {
    // Both ends are accepted: index 0 and limite() itself count as inside the table.
    if (elemento < 0 || elemento > Mod.Elementi.limite()) return nullptr;
    return &Mod.Elementi[elemento];
}

// An index outside the table gives an empty code, which matches no layout; the callers then end up
// with no name and 0 piles.
std::string CodiceRifilato(Long elemento) {
    const Elemento* e = ElementoSicuro(elemento);
    return e != nullptr ? e->Tipo.rifilato() : std::string();
}

}  // namespace

bool CombUsataPortanza(Integer tipo, Integer sisma) { return CombUsata(Mod.FlagCombPortanza, tipo, sisma); }

bool CombUsataCedimenti(Integer tipo, Integer sisma) { return CombUsata(Mod.FlagCombCedimenti, tipo, sisma); }

// A result of 0 stands both for slot 0 and for no slot, so CombUsataPortanza has to be asked
// first. With the defaults of code 5 (2, 3, 6, 8, 13 on), type 1 with seismic code 50 gives 6,
// because 6 is tried before 3; with those of code 2, where 6 is off, it gives 3.
Integer SlotCombPortanza(Integer tipo, Integer sisma) {
    const TabellaSlot& t = Mod.FlagCombPortanza;
    const bool sismica = sisma != 0;
    auto se = [&](int slot) -> Integer { return Acceso(t, slot) ? static_cast<Integer>(slot) : Integer{0}; };
    switch (tipo) {
        case 0: return sismica ? se(1) : Integer{0};
        case 1:
            if (!sismica) return se(2);
            if (Acceso(t, 6)) return 6;
            return se(3);
        case 2: return se(10);
        case 3: return se(11);
        case 4: return se(12);
        case 5: return se(9);
        case 6:
            if (!sismica) return 0;
            if (Acceso(t, 8)) return 8;
            return se(13);
        case 7: return se(14);
        case 9:
            if (!sismica) return se(4);
            if (Acceso(t, 7)) return 7;
            return se(5);
        case 10: return se(15);
        default: return 0;
    }
}

// Both tables are cleared first, so switches set by hand don't survive a change of code. With code
// 2 the settlement slots 10 to 13 let in types 2, 3 and 4, and type 6 when seismic; codes 5 and 6
// leave 13 off, which drops type 6 from the settlements.
void SlotDefault(Integer codice, std::array<Integer, 16>& portanza, std::array<Integer, 16>& cedimenti) {
    portanza.fill(0);
    cedimenti.fill(0);
    auto accendi = [](std::array<Integer, 16>& t, std::initializer_list<int> slot) {
        for (int s : slot) t[static_cast<std::size_t>(s)] = 1;
    };
    switch (codice) {
        case 0:
            accendi(portanza, {0, 1});
            accendi(cedimenti, {0, 1});
            break;
        case 2:
        case 4:
            accendi(portanza, {2, 3, 4, 5});
            accendi(cedimenti, {10, 11, 12, 13});
            break;
        case 5:
        case 6:
            accendi(portanza, {2, 3, 6, 8, 13});
            accendi(cedimenti, {10, 11, 12});
            break;
        default: break;  // codes without defaults: every slot off
    }
}

void CombinazioniDefault(Integer codice) { SlotDefault(codice, Mod.FlagCombPortanza, Mod.FlagCombCedimenti); }

std::string NomeCombinazione(Integer tipo, Integer sisma) {
    // Column of the name table: 0 not seismic, 1 codes up to 100 (negative
    // codes included), 2 codes above 100.
    const int colonna = sisma == 0 ? 0 : (sisma > 100 ? 2 : 1);
    switch (tipo) {
        case 0: return "T.AMM";
        case 1: return colonna == 0 ? "SLU STR" : (colonna == 1 ? "SLV A1" : "SLC A1");
        case 2: return "SLE rare";
        case 3: return "SLE freq";
        case 4: return "SLE q.p.";
        case 5: return "SLU ACC";
        case 6: return colonna == 2 ? "SLO" : "SLD";
        case 7: return "Pushover";
        case 9: return colonna == 0 ? "SLU A2" : (colonna == 1 ? "SLV A2" : "SLC A2");
        case 10: return "SLU ter. g";
        default: return "";
    }
}

std::string NomeCombinazioneSism(Integer tipo, Integer sisma) {
    std::string nome = NomeCombinazione(tipo, sisma);
    if (sisma != 0) nome += " sism.";
    return nome;
}

std::string SiNo(Integer flag) {
    if (flag == 0) return "No";
    return Mod.LinguaInglese != 0 ? "Yes" : "Si";
}

const CombElemento* AzioneA(const Matrice<CombElemento>& t, Long riga, Long colonna) {
    // Row 0 and column 0 pass the test, as do righe() and colonne() themselves. The pointer refers
    // to the record inside t, not to a copy.
    if (riga < 0 || colonna < 0 || riga > t.righe() || colonna > t.colonne()) return nullptr;
    return &t(riga, colonna);
}

std::string TestoNumeroCombinazione(long long numero) { return FormattaZeri(static_cast<double>(numero), 3); }

// No trimming here: "PAL" followed by a blank gives 0. NumeroPaliElemento trims the code before it
// calls this.
Integer NumeroPali(const std::string& codiceTipo) {
    const Disposizione* d = CercaDisposizione(codiceTipo);
    return d != nullptr ? d->pali : Integer{0};
}

std::string NomeTipoPalo(Long elemento) {
    const Disposizione* d = CercaDisposizione(CodiceRifilato(elemento));
    if (d == nullptr) return "";
    return Mod.LinguaInglese != 0 ? d->nomeEn : d->nomeIt;
}

std::string DescrizioneTipoPalo(Long elemento) {
    const bool inglese = Mod.LinguaInglese != 0;
    std::string testo = NomeTipoPalo(elemento);
    testo += inglese ? " - Type of piles: " : " - Tipologia pali: ";
    const Elemento* e = ElementoSicuro(elemento);
    // A missing element counts as pile type 0, which leaves the text ending after the label, as an
    // unknown type does.
    switch (e != nullptr ? e->TipoPalo : 0) {
        case 1: testo += inglese ? "driven" : "infissi"; break;
        case 2: testo += inglese ? "bored" : "trivellati"; break;
        case 3: testo += inglese ? "micropiles" : "micropali"; break;
        default: break;
    }
    return testo;
}

Integer NumeroPaliElemento(Long elemento) { return NumeroPali(CodiceRifilato(elemento)); }

}  // namespace vantora
