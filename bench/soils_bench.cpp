// The soils: the merge of a generated job and the soils database file.
//
//   BM_UnioneTerreni      the merge of 1,000 stratigraphies of 50 soils (a
//                         third of them repeated in every stratigraphy, the
//                         rest in two; 17,016 distinct soils) and 100 layers
//                         each, with a loaded database of 500 soils (the job
//                         restored outside the timing)
//   BM_CodificaRecord     every record of the same job (archive soils, layer
//                         copies, database soils) encoded once
//   BM_LeggiFileTerreni   a ".trn" of 32,767 soils read
//   BM_ScriviFileTerreni  the same written (temporary file, sync, rename)
//   BM_CodificaDecodifica the same 32,767 records encoded and decoded bare
//
// Targets: the merge within 10 x the encoding; reading and writing the file
// each within 3 x the bare encoding and decoding.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "soils/trn_file.h"

namespace {

using namespace vantora;

constexpr Long kStratigrafie = 1000;
constexpr Long kTerreniPerStratigrafia = 50;
constexpr Long kStratiPerStratigrafia = 100;
constexpr Long kTerreniDatabase = 500;
constexpr Long kTerreniFile = 32767;

Terreno Suolo(long seme) {
    Terreno t;
    t.Codice = static_cast<Long>(seme % 50) + 1;
    t.Nome = "Terreno " + std::to_string(seme);
    t.Comportamento = static_cast<Long>(seme % 3) + 1;
    t.Gamma = 0.0018f;
    t.Phi = static_cast<Single>(20 + seme % 20);
    t.C = static_cast<Single>(std::sin(0.37 * static_cast<double>(seme)));
    t.Eed = 100;
    t.Retino = static_cast<Long>(seme % 7) + 1;
    return t;
}

struct Lavoro {
    Modello mod;
    Vettore<Testo40> origini;
    Matrice<Long> colori;
};

const Lavoro& LavoroGenerato() {
    static const Lavoro lavoro = [] {
        Mod = Modello{};
        InizializzaDati();
        Mod.NumStratigrafie = kStratigrafie;
        Mod.MaxIdStratigrafie = kStratigrafie;
        Mod.Stratigrafie.ridimensiona(kStratigrafie);
        Mod.Strati.ridimensiona(kStratigrafie, kStratiPerStratigrafia);
        Mod.TerreniArchivio.ridimensiona(kStratigrafie, kTerreniPerStratigrafia);
        Mod.OrigineTerreniArchivio.ridimensiona(kStratigrafie, kTerreniPerStratigrafia);
        for (Long j = 0; j < kStratigrafie; ++j) {
            const Long id = j + 1;
            Stratigrafia& s = Mod.Stratigrafie[j];
            s.Id = id;
            s.NumStrati = kStratiPerStratigrafia;
            s.NumTerreni = kTerreniPerStratigrafia;
            s.QuotaFalda = -1;
            for (Long k = 1; k <= kTerreniPerStratigrafia; ++k) {
                // A third of the soils are shared by every stratigraphy; the
                // others by pairs of neighbouring stratigraphies (all of them
                // distinct would pass the 32,767-soil limit of a database).
                const long seme = k % 3 == 0 ? k : 1000L * ((id + 1) / 2) + k;
                Terreno t = Suolo(seme);
                t.Codice = k;
                Mod.TerreniArchivio(id, k) = t;
                Mod.OrigineTerreniArchivio(id, k) = "prototipo.trn";
            }
            for (Long l = 1; l <= kStratiPerStratigrafia; ++l) {
                Strato& st = Mod.Strati(id, l);
                st.Spessore = 100;
                st.CodiceTerreno = (l - 1) % kTerreniPerStratigrafia + 1;
                st.Terreno = Mod.TerreniArchivio(id, st.CodiceTerreno);
            }
        }
        Mod.NomeDatabaseTerreni = "prototipo.trn";
        Mod.NumTerreniDatabase = kTerreniDatabase;
        Mod.TerreniDatabase.ridimensiona(kTerreniDatabase);
        for (Long q = 1; q <= kTerreniDatabase; ++q) Mod.TerreniDatabase[q] = Suolo(q % 3 == 0 ? q % 50 : 5000000 + q);
        return Lavoro{Mod, OrigineTerreniDatabase, ColoreTerreniArchivio};
    }();
    return lavoro;
}

void Ripristina(const Lavoro& l) {
    Mod = l.mod;
    OrigineTerreniDatabase = l.origini;
    ColoreTerreniArchivio = l.colori;
}

void BM_UnioneTerreni(benchmark::State& state) {
    const Lavoro& lavoro = LavoroGenerato();
    for (auto _ : state) {
        state.PauseTiming();
        Ripristina(lavoro);
        state.ResumeTiming();
        DatabaseTerreniDaStratigrafia();
        benchmark::DoNotOptimize(Mod.NumTerreniDatabase);
    }
}
BENCHMARK(BM_UnioneTerreni)->Unit(benchmark::kMillisecond);

void BM_CodificaRecord(benchmark::State& state) {
    const Lavoro& lavoro = LavoroGenerato();
    const Modello& m = lavoro.mod;
    for (auto _ : state) {
        std::uint32_t somma = 0;
        for (Long j = 0; j < m.NumStratigrafie; ++j) {
            const Stratigrafia& s = m.Stratigrafie[j];
            for (Long k = 1; k <= s.NumTerreni; ++k) somma += FormaMemorizzata(m.TerreniArchivio(s.Id, k))[7];
            for (Long l = 1; l <= s.NumStrati; ++l) somma += FormaMemorizzata(m.Strati(s.Id, l).Terreno)[7];
        }
        for (Long q = 1; q <= m.NumTerreniDatabase; ++q) somma += FormaMemorizzata(m.TerreniDatabase[q])[7];
        benchmark::DoNotOptimize(somma);
    }
}
BENCHMARK(BM_CodificaRecord)->Unit(benchmark::kMillisecond);

const Vettore<Terreno>& TerreniFile() {
    static const Vettore<Terreno> terreni = [] {
        Vettore<Terreno> v(kTerreniFile);
        for (Long k = 1; k <= kTerreniFile; ++k) v[k] = Suolo(k);
        return v;
    }();
    return terreni;
}

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

std::string FileProva() {
    static const std::string percorso = [] {
        std::string modello = (std::filesystem::temp_directory_path() / "soils_bench_XXXXXX").string();
        const char* cartella = mkdtemp(modello.data());
        return std::string(cartella != nullptr ? cartella : ".") + "/prova.trn";
    }();
    return percorso;
}

void BM_LeggiFileTerreni(benchmark::State& state) {
    static MessaggiMuti muti;
    ImpostaMessaggi(&muti);
    if (!ScriviFileTerreni(FileProva(), TerreniFile(), kTerreniFile)) state.SkipWithError("write failed");
    for (auto _ : state) {
        TerreniLetti letti;
        if (!LeggiFileTerreni(FileProva(), letti)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(letti.numero);
    }
}
BENCHMARK(BM_LeggiFileTerreni)->Unit(benchmark::kMillisecond);

void BM_ScriviFileTerreni(benchmark::State& state) {
    static MessaggiMuti muti;
    ImpostaMessaggi(&muti);
    for (auto _ : state)
        if (!ScriviFileTerreni(FileProva(), TerreniFile(), kTerreniFile)) state.SkipWithError("write failed");
}
BENCHMARK(BM_ScriviFileTerreni)->Unit(benchmark::kMillisecond);

void BM_CodificaDecodifica(benchmark::State& state) {
    const Vettore<Terreno>& terreni = TerreniFile();
    for (auto _ : state) {
        Vettore<Terreno> letti(kTerreniFile);
        for (Long k = 1; k <= kTerreniFile; ++k) {
            const ByteTerreno b = FormaMemorizzata(terreni[k]);
            letti[k] = TerrenoDaByte(b.data());
        }
        benchmark::DoNotOptimize(letti[kTerreniFile].Codice);
    }
}
BENCHMARK(BM_CodificaDecodifica)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
