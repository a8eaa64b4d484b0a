// Test-only writer of old binary project archives (versions 3, 4 and 5,
// with result sub-versions 2 and 3): little-endian numbers, fixed and
// variable single-byte texts, array descriptors with the last dimension's
// pair first and the first index varying fastest. Every record is checked
// against its stored size as it is written, so the builder cannot drift
// from the stored form the reader expects.
//
// The sample project:
// - units code 203 (mm, 3 decimals); settings value 3 = 10 (macro-mat block
//   present); PercStatoTensionaleWinkler 0.15; version 4 also carries a
//   parameter block (ApproccioProgetto 2, Normativa 4, ductility 2,
//   GammaRD 1.2);
// - two stratigraphies, ids 1 (two layers, one soil) and 4 (one layer, two
//   soils), MaxIdStratigrafie 4;
// - group 1: a beam "TRV" with 4 stations and rows ("No", "S.L.U.C") and
//   ("Si", "SLE R"); a cap "PLP 6" with row ("si", "S.L.U.C");
// - group 2: a cap "PLP 6" with rows ("No", "S.L.U.C"), ("Si", "SLU A2"),
//   ("No", "S.L.U.B"); a pile "PAL" with row ("si", "S.L.U.B");
// - group 3: a mat element "PLT" with row ("No", "SLD"); a cap "PLP 6"
//   with row ("No", "S.L.U.C");
// - four mat nodes, the corners of the mat element, with their loads;
// - sub-version 3: all five result flags 1, two shallow Winkler results,
//   bearing results 2 x 2 with one macro-mat of 2 combinations, one
//   settlement point, cell and header, one pile Winkler record and one pile
//   result with two piles.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantora::test {

class ScrittoreArchivioBin {
public:
    // Byte offsets at which a record or item group ends (cut points).
    std::vector<std::size_t> confini;
    std::string b;

    void L(std::int32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    void I(std::int16_t v) {
        b += static_cast<char>(static_cast<std::uint16_t>(v) & 0xFF);
        b += static_cast<char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
    }
    void S(float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        L(static_cast<std::int32_t>(u));
    }
    void Fisso(const std::string& t, std::size_t n) {
        std::string s = t;
        s.resize(n, ' ');
        b += s;
    }
    void Var(const std::string& t) {
        I(static_cast<std::int16_t>(t.size()));
        b += t;
    }
    void Zeri(std::size_t n) { b.append(n, '\0'); }
    void Marcatori(int n) {
        for (int i = 0; i < n; ++i) Fisso("MARCATORE " + std::to_string(i), 40);
        Confine();
    }
    // Descriptor of a 1-D array 0..n-1, then of a 2-D array (n1 x n2).
    void Desc1(std::int32_t n, std::int32_t basso = 0) {
        I(1);
        L(n);
        L(basso);
    }
    void Desc2(std::int32_t n1, std::int32_t n2) {
        I(2);
        L(n2);  // last dimension first
        L(0);
        L(n1);
        L(0);
    }
    void Confine() { confini.push_back(b.size()); }

    // Runs `scrivi` and checks that it wrote exactly `attesi` bytes.
    template <typename F>
    void Record(std::size_t attesi, const char* nome, F scrivi) {
        const std::size_t inizio = b.size();
        scrivi();
        if (b.size() - inizio != attesi)
            throw std::logic_error(std::string("record ") + nome + ": " + std::to_string(b.size() - inizio) +
                                   " byte invece di " + std::to_string(attesi));
        Confine();
    }
};

struct RigaProva {
    std::int32_t numero;
    const char* sisma;
    const char* tipo;
};

struct ElementoProva {
    const char* tipo;
    std::int32_t numero;
    std::int32_t idStrat;
    std::int32_t stazioni;  // NumStazioni (0: empty arrays)
    std::vector<RigaProva> righe;
};

inline void ScriviTerreno(ScrittoreArchivioBin& w, std::int32_t codice, const std::string& nome, float gamma,
                          float phi) {
    w.Record(204, "Terreno", [&] {
        w.L(codice);
        w.Fisso(nome, 40);
        w.L(2);               // Comportamento, 44
        w.S(gamma);           // Gamma, 48
        w.S(gamma + 0.0002f); // GammaSat, 52
        w.S(phi);             // Phi, 56
        w.S(0.1f);            // C, 60
        w.S(0);               // Cu, 64
        w.L(1);               // EAuto, 68
        w.S(150.0f);          // E, 72
        w.L(1);               // NuAuto, 76
        w.S(0.3f);            // Nu, 80
        w.S(120.0f);          // Eed, 84
        for (int i = 0; i < 6; ++i) w.L(0);  // 88..108
        w.S(0);               // RQD, 112
        w.L(7);               // Retino, 116
        w.S(40.0f);           // Dr, 120
        w.S(0.5f);            // Alfa, 124
        for (int i = 0; i < 9; ++i) w.L(0);  // 128..160
        w.L(0);               // AttritoNegativo, 164
        w.L(1);               // MetodoAdesione, 168
        for (int i = 0; i < 8; ++i) w.L(0);  // 172..200
    });
}

inline void ScriviStratigrafia(ScrittoreArchivioBin& w, std::int32_t id, const std::string& nome, float falda,
                               std::int32_t strati, std::int32_t terreni) {
    w.Record(56, "Stratigrafia", [&] {
        w.L(id);
        w.Fisso(nome, 40);
        w.S(falda);
        w.L(strati);
        w.L(terreni);
    });
}

inline void ScriviElemento(ScrittoreArchivioBin& w, const ElementoProva& e, std::int32_t indice) {
    const auto numComb = static_cast<std::int32_t>(e.righe.size());
    w.Record(326, "Elemento (parte fissa)", [&] {
        w.Fisso(e.tipo, 10);
        w.L(e.numero);
        w.Fisso(std::string("Elemento ") + std::to_string(e.numero), 40);
        w.S(100.0f + indice);  // B
        w.S(50.0f);            // H
        w.S(200.0f);           // L
        w.S(0);                // LTravata
        w.S(80.0f);            // QuotaBase
        w.L(e.idStrat);        // Strat (56)
        w.Fisso("Strat", 40);
        w.S(-1.0f);
        w.L(0);
        w.L(0);
        w.L(numComb);  // 130
        for (int i = 0; i < 6; ++i) w.S(10.0f * i + indice);
        w.L(0);          // NumMacroPlatea
        w.S(2.5f);       // Area
        w.S(30.0f);      // Angolo
        w.L(1);          // Selezionato: cleared by the reader
        for (int i = 0; i < 8; ++i) w.S(static_cast<float>(i));
        for (int i = 0; i < 4; ++i) w.L(i + 1);
        w.S(0);          // AreaGuscio
        for (int i = 0; i < 10; ++i) w.S(1.5f * i);  // pile data 226..262
        for (int i = 0; i < 4; ++i) w.L(i);          // 266..278
        w.S(0.9f);
        w.S(0.8f);
        w.S(0.7f);
        w.L(2);      // TipoPalo
        w.L(11);     // OpzionePalo1
        w.L(1);      // TipoIniezione
        w.L(3);      // TipoTerreno
        w.L(22);     // OpzionePalo2
        w.L(1);      // VincoloTesta
        w.L(5);      // Gruppo
        w.L(e.stazioni);  // 322
    });
    const std::int32_t n = e.stazioni;
    if (n == 0) {
        for (int a = 0; a < 4; ++a) w.I(0);
    } else {
        w.Desc1(n + 1);
        for (int i = 0; i <= n; ++i) w.S(25.0f * i);
        for (int a = 1; a <= 3; ++a) {
            w.Desc2(n + 1, numComb + 1);
            for (int c = 0; c <= numComb; ++c)
                for (int i = 0; i <= n; ++i) w.S(static_cast<float>(1000 * a + 10 * i + c));
        }
    }
    w.Confine();
    w.Record(136, "Elemento (parte finale)", [&] {
        w.S(1.0f);  // OffsetX
        w.S(2.0f);  // OffsetY
        for (int i = 0; i < 4; ++i) w.S(3.0f + i);
        w.L(1);  // FlagDye
        for (int i = 0; i < 11; ++i) w.S(0.25f * i);
        for (int i = 0; i < 8; ++i) w.I(static_cast<std::int16_t>(i));
        w.S(0.75f);
        w.S(0);
        w.S(0);
        w.I(-1);
        w.I(0);
        w.S(0.5f);
        w.S(0);
        w.S(0);
        w.I(-1);
        w.I(0);
        w.S(0);
        w.S(0);
        w.S(0);
        w.I(0);
        w.I(0);
    });
    for (std::size_t k = 0; k < e.righe.size(); ++k) {
        const RigaProva& r = e.righe[k];
        w.Record(40 + std::strlen(r.sisma) + std::strlen(r.tipo), "CombVecchia", [&] {
            w.L(0);
            w.L(r.numero);
            w.Var(r.sisma);
            w.Var(r.tipo);
            for (int v = 0; v < 7; ++v) w.S(static_cast<float>(100 * indice + 10 * static_cast<int>(k) + v));
        });
    }
}

inline std::vector<std::vector<ElementoProva>> GruppiProva() {
    return {
        {{"TRV", 101, 1, 3, {{1, "No", "S.L.U.C"}, {2, "Si", "SLE R"}}}, {"PLP 6", 102, 4, 0, {{3, "si", "S.L.U.C"}}}},
        {{"PLP 6", 201, 1, 0, {{1, "No", "S.L.U.C"}, {2, "Si", "SLU A2"}, {3, "No", "S.L.U.B"}}},
         {"PAL", 202, 4, 0, {{4, "si", "S.L.U.B"}}}},
        {{"PLT", 301, 4, 0, {{5, "No", "SLD"}}}, {"PLP 6", 302, 1, 0, {{6, "No", "S.L.U.C"}}}},
    };
}

inline void ScriviRisultati(ScrittoreArchivioBin& w) {
    w.Marcatori(1);
    for (int i = 0; i < 5; ++i) w.L(1);
    w.Confine();
    w.Marcatori(2);
    // Shallow Winkler.
    w.L(2);
    for (int i = 1; i <= 2; ++i)
        w.Record(36, "RisultatoWinkler", [&] {
            w.L(i);
            w.L(0);
            for (int v = 0; v < 7; ++v) w.S(0.5f * v + i);
        });
    w.Marcatori(2);
    // Bearing capacity, then the macro-mat block.
    w.L(2);
    w.L(2);
    for (int e = 1; e <= 2; ++e)
        for (int c = 1; c <= 2; ++c) {
            const std::string nota = e == 1 ? " 1 di 2" : "";
            w.Record(4 + 2 + nota.size() + 34 * 4, "RisultatoPortanza", [&] {
                w.L(e);
                w.Var(nota);
                w.L(c);
                for (int v = 0; v < 33; ++v) w.S(static_cast<float>(100 * e + 10 * c) + 0.5f * v);
            });
        }
    w.L(1);
    w.L(2);
    w.Record(8, "MacroPlatea", [&] {
        w.L(7);
        w.L(5);
    });
    for (int c = 1; c <= 2; ++c)
        w.Record(36, "CombElemento", [&] {
            w.L(c);
            w.I(1);
            w.I(0);
            for (int v = 0; v < 7; ++v) w.S(10.0f * c + v);
        });
    w.Marcatori(2);
    // Settlements.
    w.L(1);
    w.L(1);
    w.L(1);
    w.Record(8, "ElencoCmbCedimenti", [&] {
        w.L(9);
        w.I(1);
        w.I(2);
    });
    w.Record(42, "NodiMappaCedimenti", [&] {
        w.L(2);
        w.Fisso("PLN", 10);
        w.L(1);
        for (int i = 1; i <= 4; ++i) w.L(i);
        w.S(80.0f);
        w.L(1);
    });
    w.L(2);
    w.L(1);
    w.Fisso("P1", 40);
    w.Fisso("PLN", 10);
    w.L(1);
    w.L(1);
    w.Desc1(2);  // CodiciErrore
    w.L(0);
    w.L(25);
    for (int a = 0; a < 3; ++a) {  // X, Y, Quote
        w.Desc1(2);
        w.S(0);
        w.S(1.5f + a);
    }
    w.Desc2(2, 2);  // CaricoNetto (combination, level)
    for (int lv = 0; lv < 2; ++lv)
        for (int c = 0; c < 2; ++c) w.S(static_cast<float>(10 * c + lv));
    for (int a = 0; a < 4; ++a) {
        w.Desc1(2, 0);
        w.S(0);
        w.S(2.0f + a);
    }
    w.Confine();
    w.Marcatori(2);
    // Pile Winkler.
    w.L(1);
    w.L(3);
    w.L(0);
    w.L(0);
    w.L(2);
    for (int a = 0; a < 3; ++a) {
        w.Desc1(3);
        for (int i = 0; i < 3; ++i) w.S(100.0f * a + i);
    }
    w.S(12.5f);
    w.S(3000.0f);
    w.Desc1(2);
    w.S(0);
    w.S(0.4f);
    w.S(0);
    w.Desc1(2);
    w.S(0);
    w.S(0);
    w.Desc1(2);
    for (int p = 0; p < 2; ++p) {
        w.Desc1(2);
        w.S(0);
        w.S(500.0f + p);
        w.Desc1(2);
        w.S(0);
        w.S(0.2f);
        w.S(20.0f);
    }
    w.Confine();
    w.Marcatori(2);
    // Pile results.
    w.L(1);
    w.L(3);
    w.L(0);
    w.Desc1(3);
    for (int p = 0; p < 3; ++p) {
        w.S(10.0f * p);
        w.S(-10.0f * p);
        for (int a = 0; a < 3; ++a) {
            w.Desc1(2);
            w.L(0);
            w.L(a + p);
        }
        w.Desc1(2);
        w.Var("");
        w.Var("1");
        for (int a = 0; a < 13; ++a) {
            w.Desc1(2);
            w.S(0);
            w.S(static_cast<float>(a) + 0.25f * p);
        }
        w.Desc1(2);
        w.I(0);
        w.I(static_cast<std::int16_t>(p));
    }
    for (int v = 0; v < 11; ++v) w.S(1.0f + v);
    w.Desc1(2);
    w.S(0);
    w.S(-5000.0f);
    w.Desc1(2);
    w.S(0);
    w.S(2000.0f);
    w.Confine();
    w.Marcatori(1);
}

// The sample archive of the version (3, 4 or 5) and result sub-version (2 or
// 3). `confini`, when given, receives the record boundaries.
inline std::string CostruisciArchivioBin(int versione, int sottoversione,
                                         std::vector<std::size_t>* confini = nullptr) {
    ScrittoreArchivioBin w;
    w.Fisso("VERSIONE " + std::to_string(versione), 15);
    w.Confine();
    w.L(203);  // mm, 3 decimals
    w.L(1);
    w.L(2);
    w.L(1);
    w.L(1);
    w.Confine();
    w.Marcatori(1);
    w.Record(336, "blocco impostazioni", [&] {
        for (int i = 1; i <= 84; ++i) w.L(i == 3 ? 10 : 0);
    });
    w.S(0.15f);
    w.Confine();
    if (versione == 4) {
        w.Record(336, "blocco parametri", [&] {
            for (int i = 1; i <= 84; ++i) {
                if (i == 1) w.L(2);
                else if (i == 72) w.L(4);
                else if (i == 77) w.L(2);
                else if (i == 83) w.S(1.2f);
                else w.L(0);
            }
        });
        w.Zeri(280);
    } else {
        w.Zeri(28);
    }
    w.Confine();
    w.Marcatori(2);
    w.Zeri(156);
    w.Confine();
    w.Marcatori(2);
    w.L(2);
    w.Zeri(500);
    w.Confine();
    w.Marcatori(2);
    w.L(2);  // NumStratigrafie
    w.L(4);  // MaxIdStratigrafie
    w.Fisso("  Archivio prova  ", versione == 4 ? 256 : 40);
    w.Confine();
    ScriviStratigrafia(w, 1, "Argille", -1.0f, 2, 1);
    for (int k = 1; k <= 2; ++k)
        w.Record(252, "Strato", [&] {
            w.L(1);
            w.Fisso("Archivio", 40);
            w.S(300.0f * k);
            ScriviTerreno(w, 1, "Argilla limosa", 0.0019f, 24.0f);
        });
    ScriviTerreno(w, 1, "Argilla limosa", 0.0019f, 24.0f);
    w.Fisso("Database A", 40);
    w.Confine();
    ScriviStratigrafia(w, 4, "Sabbie", 150.0f, 1, 2);
    w.Record(252, "Strato", [&] {
        w.L(2);
        w.Fisso("Archivio", 40);
        w.S(1000.0f);
        ScriviTerreno(w, 2, "Sabbia densa", 0.002f, 34.0f);
    });
    ScriviTerreno(w, 2, "Sabbia densa", 0.002f, 34.0f);
    w.Fisso("Database B", 40);
    w.Confine();
    ScriviTerreno(w, 3, "Ghiaia", 0.0021f, 38.0f);
    w.Fisso("Database B", 40);
    w.Confine();

    std::int32_t indice = 0;
    for (const auto& gruppo : GruppiProva()) {
        w.Marcatori(2);
        w.L(static_cast<std::int32_t>(gruppo.size()));
        w.Confine();
        for (const ElementoProva& e : gruppo) ScriviElemento(w, e, ++indice);
    }
    w.Marcatori(1);
    // The four corners of the mat element (its nodes 1 to 4), a 200 x 200
    // square.
    w.L(4);
    for (int n = 1; n <= 4; ++n) {
        w.L(n * 10);
        w.S(n == 2 || n == 3 ? 200.0f : 0.0f);
        w.S(n >= 3 ? 200.0f : 0.0f);
        w.S(0);
        w.Desc1(3);
        for (int c = 0; c < 3; ++c)
            w.Record(24, "CaricoNodoPlatea", [&] {
                w.L(c);
                w.L(0);
                w.L(1);
                w.S(0.1f * c);
                w.S(0.2f * c);
                w.S(-100.0f * n - c);
            });
        w.Zeri(84);
        w.Confine();
    }
    w.Marcatori(2);
    w.Fisso("RISULTATI " + std::to_string(sottoversione), 15);
    w.Confine();
    if (sottoversione >= 3) ScriviRisultati(w);
    if (confini != nullptr) *confini = w.confini;
    return w.b;
}

}  // namespace vantora::test
