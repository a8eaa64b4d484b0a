#include "exchange/soils_merge.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/stored_forms.h"

namespace vantora {

Vettore<Testo40> OrigineTerreniDatabase;
Matrice<Long> ColoreTerreniArchivio;

namespace {

constexpr Long kIdColoriMinimo = 1000;
constexpr Long kTerreniColoriMinimo = 50;

// The stored form of a soil with its code set to 0: two soils are the same
// soil when these agree (name with all its blanks, every value and every
// reserved byte).
ByteTerreno Chiave(const Terreno& t) {
    ByteTerreno b = FormaMemorizzata(t);
    b[0] = b[1] = b[2] = b[3] = 0;  // the code, bytes 0..3
    return b;
}

// Code points of a UTF-8 text (the texts hold Windows-1252 characters only).
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        std::size_t n = 1;
        if (c >= 0xF0) {
            cp = c & 0x07u;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0Fu;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1Fu;
            n = 2;
        }
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Lower case of the letters that the names can hold (ASCII, Latin-1 and the
// few further letters of Windows-1252).
char32_t Minuscola(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x160: return 0x161;  // S caron
        case 0x152: return 0x153;  // OE
        case 0x17D: return 0x17E;  // Z caron
        case 0x178: return 0xFF;   // Y diaeresis
        default: return c;
    }
}

// Sorting key of a name: leading blanks removed, lower case, compared by
// character code; trailing blanks stay part of it.
std::u32string ChiaveNome(const Testo40& nome) {
    std::u32string s = CodePoints(nome.str());
    std::size_t i = 0;
    while (i < s.size() && s[i] == U' ') ++i;
    s.erase(0, i);
    for (char32_t& c : s) c = Minuscola(c);
    return s;
}

struct Voce {
    Terreno terreno;
    Testo40 origine;
    ByteTerreno chiave{};
    std::u32string nome;
};

}  // namespace

Long UnisciTerreniUguali(Stratigrafia& s) {
    const Long id = s.Id;
    Long& c = s.NumTerreni;
    const Long prima = c;
    if (c < 2) return 0;
    // The colours of the archive's soils move with them.
    const auto colore = [&](Long m) -> Long* {
        if (id < 0 || m < 0 || id > ColoreTerreniArchivio.righe() || m > ColoreTerreniArchivio.colonne()) return nullptr;
        return &ColoreTerreniArchivio(id, m);
    };
    // The keys of the archive's soils, each computed once and kept in step
    // with the archive as soils are removed (chiavi[m - 1] is soil m's).
    std::vector<ByteTerreno> chiavi;
    chiavi.reserve(static_cast<std::size_t>(c));
    for (Long m = 1; m <= c; ++m) chiavi.push_back(Chiave(Mod.TerreniArchivio(id, m)));
    for (Long a = 1; a < c; ++a) {
        const ByteTerreno chiaveA = chiavi[static_cast<std::size_t>(a - 1)];
        Long k = a + 1;
        while (k <= c) {
            if (chiavi[static_cast<std::size_t>(k - 1)] != chiaveA) {
                ++k;
                continue;
            }
            const Terreno& tenuto = Mod.TerreniArchivio(id, a);
            const Long codiceScartato = Mod.TerreniArchivio(id, k).Codice;
            for (Long l = 1; l <= s.NumStrati; ++l) {
                Strato& strato = Mod.Strati(id, l);
                if (strato.CodiceTerreno == codiceScartato) {
                    strato.CodiceTerreno = tenuto.Codice;
                    strato.Terreno = tenuto;
                }
            }
            for (Long m = k; m < c; ++m) {
                Mod.TerreniArchivio(id, m) = Mod.TerreniArchivio(id, m + 1);
                Mod.OrigineTerreniArchivio(id, m) = Mod.OrigineTerreniArchivio(id, m + 1);
                if (Long* a = colore(m)) *a = colore(m + 1) ? *colore(m + 1) : 0;
            }
            Mod.TerreniArchivio(id, c) = Terreno{};
            Mod.OrigineTerreniArchivio(id, c) = Testo40{};
            if (Long* a = colore(c)) *a = 0;
            chiavi.erase(chiavi.begin() + (k - 1));
            --c;
        }
    }
    return prima - c;
}

void DatabaseTerreniDaStratigrafia() {
    const Long numStrat = Mod.NumStratigrafie;

    // 1. Duplicates inside each stratigraphy.
    for (Long j = 0; j < numStrat; ++j) (void)UnisciTerreniUguali(Mod.Stratigrafie[j]);

    // 2-4. Gathering in stratigraphy and soil order; a soil equal to an
    // earlier one is dropped, the first occurrence keeps its origin name.
    std::vector<Voce> lista;
    std::map<ByteTerreno, std::size_t> primi;
    for (Long j = 0; j < numStrat; ++j) {
        const Stratigrafia& s = Mod.Stratigrafie[j];
        for (Long m = 1; m <= s.NumTerreni; ++m) {
            Voce v{Mod.TerreniArchivio(s.Id, m), Mod.OrigineTerreniArchivio(s.Id, m), {}, {}};
            v.chiave = Chiave(v.terreno);
            if (!primi.emplace(v.chiave, lista.size()).second) continue;
            v.nome = ChiaveNome(v.terreno.Nome);
            lista.push_back(std::move(v));
        }
    }

    // 5-6. By code, then by name within equal codes; ties keep their order.
    std::stable_sort(lista.begin(), lista.end(), [](const Voce& a, const Voce& b) {
        if (a.terreno.Codice != b.terreno.Codice) return a.terreno.Codice < b.terreno.Codice;
        return a.nome < b.nome;
    });

    // 7. Job-wide codes 1..n.
    if (lista.size() > static_cast<std::size_t>(kMassimoTerreniDatabase))
        throw std::length_error("troppi terreni distinti nelle stratigrafie");
    const Long n = static_cast<Long>(lista.size());
    std::map<ByteTerreno, Long> posizione;
    for (Long p = 1; p <= n; ++p) {
        Voce& v = lista[static_cast<std::size_t>(p - 1)];
        v.terreno.Codice = p;
        posizione.emplace(v.chiave, p);
    }
    const auto cerca = [&](const Terreno& t) -> Long {
        const auto it = posizione.find(Chiave(t));
        return it == posizione.end() ? 0 : it->second;
    };

    // 8. The codes back into the archives and the layers.
    Long idMassimo = std::max<Long>(kIdColoriMinimo, Mod.MaxIdStratigrafie);
    Long terreniMassimo = kTerreniColoriMinimo;
    for (Long j = 0; j < numStrat; ++j) {
        const Stratigrafia& s = Mod.Stratigrafie[j];
        idMassimo = std::max(idMassimo, s.Id);
        terreniMassimo = std::max(terreniMassimo, s.NumTerreni);
        for (Long m = 1; m <= s.NumTerreni; ++m) {
            const Long p = cerca(Mod.TerreniArchivio(s.Id, m));
            if (p == 0) continue;
            Mod.TerreniArchivio(s.Id, m).Codice = p;
            Mod.OrigineTerreniArchivio(s.Id, m) = lista[static_cast<std::size_t>(p - 1)].origine;
        }
        for (Long m = 1; m <= s.NumStrati; ++m) {
            Strato& strato = Mod.Strati(s.Id, m);
            const Long p = cerca(strato.Terreno);
            if (p == 0) continue;  // e.g. a layer with no soil
            strato.CodiceTerreno = p;
            strato.Terreno = lista[static_cast<std::size_t>(p - 1)].terreno;
        }
    }

    // 9. The soils of the loaded database that no stratigraphy uses.
    std::vector<Terreno> finale;
    std::vector<Testo40> origini;
    finale.reserve(lista.size());
    for (const Voce& v : lista) {
        finale.push_back(v.terreno);
        origini.push_back(v.origine);
    }
    if (Mod.NomeDatabaseTerreni != "Anonimo") {
        const Testo40 origineDatabase(std::string_view(Mod.NomeDatabaseTerreni));
        std::vector<Terreno> rimasti;
        for (Long q = 1; q <= Mod.NumTerreniDatabase; ++q) {
            const Terreno& t = Mod.TerreniDatabase[q];
            if (posizione.count(Chiave(t)) == 0) rimasti.push_back(t);
        }
        if (finale.size() + rimasti.size() > static_cast<std::size_t>(kMassimoTerreniDatabase))
            throw std::length_error("troppi terreni nel database");
        for (Terreno t : rimasti) {
            t.Codice = static_cast<Long>(finale.size()) + 1;
            finale.push_back(t);
            origini.push_back(origineDatabase);
        }
    }

    // 10. Colour of each archive soil: the position of its soil, which is
    // its new code.
    Matrice<Long> colori = ColoreTerreniArchivio;
    if (colori.righe() < idMassimo || colori.colonne() < terreniMassimo)
        colori.ridimensionaConservando(std::max(colori.righe(), idMassimo),
                                       std::max(colori.colonne(), terreniMassimo));
    for (Long j = 0; j < numStrat; ++j) {
        const Stratigrafia& s = Mod.Stratigrafie[j];
        for (Long m = 1; m <= s.NumTerreni; ++m) {
            const Terreno& t = Mod.TerreniArchivio(s.Id, m);
            const Long p = cerca(t);
            colori(s.Id, m) = (p > 0 && p == t.Codice) ? p : 0;
        }
    }

    // 11. The new database.
    const Long totale = static_cast<Long>(finale.size());
    Vettore<Terreno> database(totale);
    Vettore<Testo40> origineDatabase(totale);
    Vettore<Long> coloriDatabase(totale);
    for (Long p = 1; p <= totale; ++p) {
        database[p] = finale[static_cast<std::size_t>(p - 1)];
        origineDatabase[p] = origini[static_cast<std::size_t>(p - 1)];
        coloriDatabase[p] = p;
    }
    Mod.TerreniDatabase = std::move(database);
    Mod.NumTerreniDatabase = totale;
    Mod.ColoriTerreniDatabase = std::move(coloriDatabase);
    OrigineTerreniDatabase = std::move(origineDatabase);
    ColoreTerreniArchivio = std::move(colori);
}

Esito UnisciTerreniStratigrafie() {
    const bool inglese = Mod.LinguaInglese != 0;
    try {
        TransazioneTerreni transazione;
        DatabaseTerreniDaStratigrafia();
        transazione.Conferma();
        return Esito::Ok();
    } catch (const std::length_error&) {
        return Esito::Errore(inglese ? "The soils of the stratigraphies exceed the limit of " +
                                           std::to_string(kMassimoTerreniDatabase) + " soils of a database."
                                     : "I terreni delle stratigrafie superano il limite di " +
                                           std::to_string(kMassimoTerreniDatabase) + " terreni di un database.");
    } catch (const std::out_of_range&) {
        return Esito::Errore(inglese ? "The stratigraphies exceed the limits of the soils archives "
                                       "(stratigraphy ids or soils of an archive)."
                                     : "Le stratigrafie superano i limiti degli archivi dei terreni "
                                       "(identificativi delle stratigrafie o terreni di un archivio).");
    }
}

}  // namespace vantora
