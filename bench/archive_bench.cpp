// Saving and loading a whole project archive on a generated model: a mat of
// 20,000 elements on its 20,306 nodes and 500 pile elements of 4 piles, 50
// combination columns with different actions everywhere, every result table
// filled (shallow Winkler constants, bearing results of every element and
// combination, settlement points with their per-combination arrays, pile
// Winkler records with 30-point profiles, pile results of every pile and
// combination) and 200 archive piles with both load-settlement curves of 201
// points.
//
//   BM_SalvaArchivio      the save: compose piece by piece into a temporary
//                         file, sync, rename over the target
//   BM_ComponiArchivio    the composition alone (pieces counted, not kept)
//   BM_ScritturaStream    the same bytes written with one buffered stream
//   BM_SalvaSenzaSync     the save's piecewise composition into a buffered
//                         stream: the save without its sync and rename
//   BM_CaricaArchivio     the load of the saved archive (staged, all or
//                         nothing)
//
// Targets: a load costs at most 2 x the save without its sync, a save at
// most 4 x the buffered write of the same bytes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "app/wiring.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "bench/smoke.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "piles/capacity/pile_archive.h"
#include "piles/winkler/curves.h"

namespace {

using namespace vantora;

// The smoke run saves and loads a mat of 10 x 11 elements, 5 pile elements,
// 5 combinations and 2 archive piles.
const int kLato = bench::Prova() ? 10 : 141;  // 141 x 142 = 20,022 mat elements
// One more row than columns. With one node more than elements in each direction, 141 x 142
// elements need 142 x 143 = 20,306 nodes.
const int kRighe = kLato + 1;
const int kPali = bench::Prova() ? 5 : 500;
// Genera places the piles at the four corners of a square, so its position formulas rest on this
// being 4.
constexpr int kPaliPerElemento = 4;
const int kCombinazioni = bench::Prova() ? 5 : 50;
const int kArchivio = bench::Prova() ? 2 : 200;
constexpr int kPuntiProfilo = 30;

// Answers No to every message at once, so that a message raised during a save or a load cannot
// hold up the run.
class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::No; }
};

// A value with a full set of significant digits, different for every seed.
Single V(long seme) { return static_cast<Single>(std::sin(0.37 * static_cast<double>(seme)) * 1234.5678); }

// Rebuilds the global model, settings, results and archive piles from nothing. Every number comes
// from a constant or from V, so two runs of the same size produce the same project. Each table is
// resized before it is filled, and later tables reuse the element and node numbering fixed at the
// start.
void Genera(const std::string& disegni) {
    Mod = Modello{};
    Imp = Impostazioni{};
    ImpostazioniPredefinite();
    Ris = Risultati{};
    Mod.CartellaDisegni = disegni;
    Mod.NumStratigrafie = 0;

    // Mat elements take the numbers 1 to nMat and pile elements the ones after them. Hence e >
    // nMat marks a pile element, and the i-th one is number nMat + i.
    const Long nMat = static_cast<Long>(kLato) * kRighe;
    const Long n = nMat + kPali;
    const Long colonneNodi = kLato + 1;
    const Long nNodi = colonneNodi * (kRighe + 1);
    Mod.NumElementi = n;
    Mod.Elementi.ridimensiona(n);
    Mod.MaxCombElemento = kCombinazioni;
    Mod.CombElementi.ridimensiona(n, kCombinazioni);
    // The list starts with a 0 entry, so the pile elements pushed in the loop below come after it.
    Mod.ElencoElementiPali = {0};
    for (Long e = 1; e <= n; ++e) {
        Elemento& el = Mod.Elementi[e];
        const bool palo = e > nMat;
        el.Tipo = palo ? "PLP 4" : "PLT";
        el.Numero = e;
        el.Nome = (palo ? "Plinto su pali " : "Platea ") + std::to_string(e);
        el.NumComb = kCombinazioni;
        el.QuotaBase = 100.0f + V(e);
        el.B = 50.0f + V(e + 1) / 100;
        el.H = 60.0f;
        el.L = 50.0f;
        el.Area = 2500.0f + V(e + 2);
        el.NumMacroPlatea = palo ? 0 : 1;
        if (!palo) {
            // Turns the one-based number into a zero-based row and column, then into the lower
            // node of the cell. With 141 columns, e = 142 gives r = 1, c = 0 and n1 = 143, so the
            // nodes are 143, 144, 286, 285: around the perimeter, not row by row.
            const Long r = (e - 1) / kLato, c = (e - 1) % kLato;
            const Long n1 = r * colonneNodi + c + 1;
            el.Nodi = {n1, n1 + 1, n1 + colonneNodi + 1, n1 + colonneNodi};
        } else {
            Mod.ElencoElementiPali.push_back(e);
            el.DiametroPalo = 60.0f;
            // Cycles through seven lengths, 1200 to 1800 in steps of 100.
            el.LunghezzaPalo = 1200.0f + static_cast<Single>(e % 7) * 100;
            el.InterasseX = el.InterasseY = 180.0f;
            el.EPalo = 300000.0f;
            el.PesoPalo = 0.0025f;
            el.TipoPalo = 2;
            el.CmbPaloV = -1;
        }
        el.XC = V(e + 3);
        el.YC = V(e + 4);
        // The vertices of an element all get the same point. The coordinates are filler to be
        // saved and loaded, not the outline of the cell described by Nodi.
        for (PuntoPiano& p : el.Vertici) {
            p.x = V(e + 5);
            p.y = V(e + 6);
        }
        el.RapportoPortanza = V(e + 7) / 1000;
        for (Long c = 1; c <= kCombinazioni; ++c) {
            CombElemento& a = Mod.CombElementi(e, c);
            a.Numero = c;
            // Odd combinations are type 2 and even ones type 1. The pile results below repeat this
            // rule, as text.
            a.Tipo = static_cast<Integer>(c % 2 == 0 ? 1 : 2);
            // Each of these actions has its own multiplier, so one element and combination draws a
            // different seed for each: e = 2, c = 3 gives 17, 25, 29, 37 and 41.
            a.EccB = V(e * 7 + c) / 100;
            a.EccL = V(e * 11 + c) / 100;
            a.TB = V(e * 13 + c);
            a.TL = V(e * 17 + c);
            // V stays within about 1234.57 either side of zero, so N is negative in every
            // combination, between roughly -11,235 and -8,765.
            a.N = -10000.0f + V(e * 19 + c);
            a.TTmin = V(e + c);
            // The seed goes below zero when c exceeds e, for example -49 for e = 1, c = 50. V
            // accepts this, since the sine is defined for negative arguments too.
            a.TTmax = V(e - c);
        }
    }
    // Must equal the number of entries pushed after the leading 0 of ElencoElementiPali.
    Mod.NumeroElementiPali = kPali;

    Mod.NumNodiPlatee = nNodi;
    Mod.NodiPlatee.ridimensiona(nNodi);
    for (Long i = 1; i <= nNodi; ++i) {
        NodoPlatea& nd = Mod.NodiPlatee[i];
        nd.Numero = i;
        // The remainder gives the column and the integer division the row, on a grid of step 50.
        // With 142 node columns, node 143 lies at X = 0, Y = 50. This is the numbering that the
        // Nodi of the mat elements refer to.
        nd.X = static_cast<Single>((i - 1) % colonneNodi) * 50;
        nd.Y = static_cast<Single>((i - 1) / colonneNodi) * 50;
        nd.Carichi.ridimensiona(kCombinazioni);
        for (Long c = 1; c <= kCombinazioni; ++c) {
            nd.Carichi[c].Numero = c;
            nd.Carichi[c].ValoreZ = V(i * 3 + c);
        }
    }

    Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
    Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;

    // The shallow tables have rows for the mat elements only; pile elements get their own tables
    // further down.
    Ris.RisultatiWinkler.ridimensiona(nMat);
    for (Long i = 1; i <= nMat; ++i) {
        RisultatoWinkler& w = Ris.RisultatiWinkler[i];
        w.Elemento = i;
        w.KVerticale = V(i) / 100;
        w.KOrizzontale = V(i + 1) / 100;
        w.CaricoNetto = V(i + 2) / 1000;
        w.CedimentoNetto = V(i + 3) / 1000;
        w.Profondita = 300.0f;
    }
    Ris.RisultatiPortanza.ridimensiona(nMat, kCombinazioni);
    for (Long i = 1; i <= nMat; ++i)
        for (Long c = 1; c <= kCombinazioni; ++c) {
            RisultatoPortanza& r = Ris.RisultatiPortanza(i, c);
            r.Elemento = i;
            r.Qlim = V(i * 5 + c);
            r.QlimC = V(i * 5 + c + 1);
            r.QlimG = V(i * 5 + c + 2);
            r.QlimQ = V(i * 5 + c + 3);
            r.RapportoQ = V(i + c) / 1000;
            r.SigmaLitostatica = 0.5f;
        }
    // A single mat with number 1, matching the NumMacroPlatea given to every mat element above;
    // pile elements carry 0 there.
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1].NumPlatea = 1;
    Mod.MacroPlatee[1].PrimoElemento = 1;
    Mod.CombMacroPlatee.ridimensiona(1, kCombinazioni);

    // The header array and the per-combination arrays of every settlement point below are sized to
    // this same count.
    Mod.NumCmbCedimenti = kCombinazioni;
    Ris.TestateCmbCedimenti.ridimensiona(kCombinazioni);
    Ris.NodiMappaCedimenti.ridimensiona(nMat);
    for (Long i = 1; i <= nMat; ++i) {
        CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[i];
        c.Elemento = i;
        c.Tipo = "PLT";
        c.Calcolata = 1;
        // Settlement points are created one per mat node with the same index, so the element's
        // node numbers serve directly as point numbers.
        c.Punti = Mod.Elementi[i].Nodi;
    }
    Ris.PuntiCedimento.ridimensiona(nNodi);
    for (Long i = 1; i <= nNodi; ++i) {
        PuntoCedimento& p = Ris.PuntiCedimento[i];
        p.Elemento = i;
        p.Indice = i;
        p.Etichetta = "P" + std::to_string(i);
        p.Tipo = "PLT";
        p.Calcolato = 1;
        p.CodiciErrore.ridimensiona(kCombinazioni);
        // The loop goes through pointers so that the arrays of the point itself are resized and
        // filled, not copies. The seed does not depend on the array, so the four hold equal
        // values.
        for (Vettore<Single>* a : {&p.Cedimento, &p.CedimentoLibero, &p.RapportoTensioni, &p.Profondita}) {
            a->ridimensiona(kCombinazioni);
            for (Long c = 1; c <= kCombinazioni; ++c) (*a)[c] = V(i * 23 + c) / 100;
        }
        // Each point has one position, taken from the node of the same index. CaricoNetto below
        // therefore has a single column, with one row per combination.
        p.X.ridimensiona(1);
        p.Y.ridimensiona(1);
        p.Quote.ridimensiona(1);
        p.X[1] = Mod.NodiPlatee[i].X;
        p.Y[1] = Mod.NodiPlatee[i].Y;
        p.Quote[1] = 100.0f;
        p.CaricoNetto.ridimensiona(kCombinazioni, 1);
        for (Long c = 1; c <= kCombinazioni; ++c) p.CaricoNetto(c, 1) = V(i * 29 + c) / 1000;
    }

    // Rows of the pile tables run from 1 to kPali, while their Elemento field holds the model
    // number: row 1 belongs to element 20,023 in the full run.
    Ris.WinklerPali.ridimensiona(kPali);
    Ris.RisultatiPali.ridimensiona(kPali);
    for (Long i = 1; i <= kPali; ++i) {
        WinklerPalo& w = Ris.WinklerPali[i];
        w.Elemento = nMat + i;
        w.NumPunti = kPuntiProfilo;
        w.KVerticale = V(i);
        w.PortataMax = 50000.0f + V(i + 1);
        for (Vettore<Single>* a : {&w.Profondita, &w.KOrizzontale, &w.KVerticaleFusto}) {
            a->ridimensiona(kPuntiProfilo);
            for (Long k = 1; k <= kPuntiProfilo; ++k) (*a)[k] = V(i * 31 + k) / 10;
        }
        w.CedimentoPali.ridimensiona(kPaliPerElemento);
        w.RiservatoPali.ridimensiona(kPaliPerElemento);
        w.ProfiliK.ridimensiona(kPaliPerElemento);
        for (Long j = 1; j <= kPaliPerElemento; ++j) {
            w.CedimentoPali[j] = V(i + j) / 1000;
            ProfiloTensioniPalo& pr = w.ProfiliK[j];
            pr.RapportoSigmaLim = 0.1f;
            pr.Quote.ridimensiona(20);
            pr.SigmaZ.ridimensiona(20);
            for (Long k = 1; k <= 20; ++k) {
                // The 20 levels run from 1210 to 1400 in steps of 10.
                pr.Quote[k] = 1200.0f + static_cast<Single>(k) * 10;
                pr.SigmaZ[k] = V(i * 37 + k) / 100;
            }
        }

        RisultatoPali& r = Ris.RisultatiPali[i];
        r.Elemento = nMat + i;
        r.PortataPunta = V(i);
        r.PortataLaterale = V(i + 1);
        r.ResistenzaCompressione.ridimensiona(kCombinazioni);
        r.ResistenzaTrazione.ridimensiona(kCombinazioni);
        for (Long c = 1; c <= kCombinazioni; ++c) {
            r.ResistenzaCompressione[c] = V(i * 41 + c);
            r.ResistenzaTrazione[c] = V(i * 43 + c);
        }
        r.Pali.ridimensiona(kPaliPerElemento);
        for (Long j = 1; j <= kPaliPerElemento; ++j) {
            RisultatoPalo& pl = r.Pali[j];
            // The sign of X follows the parity of j and that of Y its half: piles 1 to 4 stand at
            // (-90, -90), (90, -90), (-90, 90) and (90, 90). Their distance of 180 agrees with
            // InterasseX and InterasseY above.
            pl.X = j % 2 == 0 ? 90.0f : -90.0f;
            pl.Y = j > 2 ? 90.0f : -90.0f;
            // Has to come before the loop, which assigns the per-combination arrays by index.
            DimensionaRisultatoPalo(pl, kCombinazioni);
            for (Long c = 1; c <= kCombinazioni; ++c) {
                pl.NumeroCombinazione[c] = c;
                pl.TipoCombinazione[c] = std::to_string(c % 2 == 0 ? 1 : 2);
                pl.SforzoAssiale[c] = V(i * 47 + j * 3 + c);
                pl.Cedimento[c] = V(i * 53 + c) / 1000;
                pl.RapportoCompressione[c] = V(i + c) / 1000;
                // Stays within 1 to 3, cycling 2, 3, 1 as c grows.
                pl.MeccanismoRottura[c] = static_cast<Integer>(1 + c % 3);
            }
        }
    }

    // The archive piles live in globals of their own, outside Mod, Imp and Ris, so the resets at
    // the top do not reach them. The curve tables must be created before the loop writes into
    // them.
    SvuotaArchivioPali();
    NumPaliArchivio = kArchivio;
    CreaCurveTrasferimento(kArchivio);
    // Rows and points count from 0 here, unlike the one-based tables above. Points 0 to 200
    // inclusive make the 201 declared in NumPuntiCurveA and NumPuntiCurveB.
    for (Long r = 0; r < kArchivio; ++r) {
        PaloArchivio& a = ArchivioPali[r];
        a.QuotaTesta = 100.0f;
        a.DiametroPalo = 60.0f;
        a.LunghezzaPalo = 1000.0f + static_cast<Single>(r);
        a.EPalo = 300000.0f;
        a.PesoPalo = 0.0025f;
        a.TipoPalo = 2;
        NumPuntiCurveA[r] = 201;
        NumPuntiCurveB[r] = 201;
        for (Long k = 0; k <= 200; ++k) {
            CurveTrasferimentoA(r, k) = {V(r * 59 + k) / 100, V(r * 61 + k), V(r * 67 + k), V(r * 71 + k)};
            CurveTrasferimentoB(r, k) = {V(r * 73 + k) / 100, V(r * 79 + k), V(r * 83 + k), V(r * 89 + k)};
        }
    }
}

// The setup shared by all the benchmarks: a temporary folder, the generated model in the globals,
// its archive saved on disk, and the same bytes in contenuto. That copy is the reference for the
// byte counts and the data of the plain stream write.
struct Ambiente {
    std::filesystem::path cartella;
    std::string archivio;
    std::string contenuto;

    // The order matters: the message handler and the services are installed before anything is
    // composed or saved, and the model is generated before its archive. A failing step throws,
    // since there is no benchmark state here to report to.
    Ambiente() {
        // mkdtemp overwrites the trailing X characters in place, so this must be a writable array
        // and not a pointer to a literal.
        char modello[] = "/tmp/vantora-archive-bench-XXXXXX";
        if (mkdtemp(modello) == nullptr) throw std::runtime_error("no temporary folder");
        cartella = modello;
        std::filesystem::create_directories(cartella / "disegni");
        // Static because only its address is handed over: the object has to outlive this
        // constructor.
        static MessaggiMuti muti;
        ImpostaMessaggi(&muti);
        CollegaTuttiServizi();  // as the program runs: the services a save and a load call
        Genera((cartella / "disegni").string() + "/");
        archivio = (cartella / "progetto.vtr").string();
        const Esito e = ComponiArchivio(contenuto);
        if (!e) throw std::runtime_error(e.messaggio);
        if (!SalvaArchivioSu(archivio)) throw std::runtime_error("save failed");
        // The save writes the archive piece by piece: the same bytes as the
        // archive composed whole.
        std::ifstream salvato(archivio, std::ios::binary);
        // The extra parentheses around the first argument keep this a variable; without them the
        // line would declare a function.
        const std::string letto((std::istreambuf_iterator<char>(salvato)), std::istreambuf_iterator<char>());
        if (letto != contenuto) throw std::runtime_error("saved archive differs from the composed one");
    }
    ~Ambiente() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
};

// Built on the first call and then reused. Each benchmark calls it before its timed loop, so the
// generation and the first save are never measured, and any benchmark can run alone through a
// filter.
Ambiente& Amb() {
    static Ambiente a;
    return a;
}

// Every iteration saves over the archive made by the setup, so what is timed is the replacement of
// an existing file.
void BM_SalvaArchivio(benchmark::State& state) {
    Ambiente& a = Amb();
    for (auto _ : state) {
        const Esito e = SalvaArchivioSu(a.archivio);
        if (!e) state.SkipWithError(e.messaggio.c_str());
    }
    // The size of contenuto stands for the file size, which the setup has checked by comparing the
    // two byte for byte.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.contenuto.size()));
    state.counters["MB"] = static_cast<double>(a.contenuto.size()) / 1e6;
}
// A fixed iteration count replaces the library's own search for one.
BENCHMARK(BM_SalvaArchivio)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

void BM_ComponiArchivio(benchmark::State& state) {
    Ambiente& a = Amb();
    for (auto _ : state) {
        // The pieces are only counted: the composition without any copy of
        // the archive.
        std::size_t byte = 0;
        // Returning true accepts the piece and lets the composition go on. DoNotOptimize keeps the
        // compiler from dropping the otherwise unused data pointer.
        const Esito e = ComponiArchivioSu([&byte](std::string_view pezzo) {
            byte += pezzo.size();
            benchmark::DoNotOptimize(pezzo.data());
            return true;
        });
        // The total is checked as well as the outcome, so a composition that reports success but
        // yields a different number of bytes is not timed as valid.
        if (!e || byte != a.contenuto.size()) state.SkipWithError("composition failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.contenuto.size()));
}
BENCHMARK(BM_ComponiArchivio)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

void BM_ScritturaStream(benchmark::State& state) {
    Ambiente& a = Amb();
    const std::string percorso = (a.cartella / "stream.vtr").string();
    for (auto _ : state) {
        std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
        f.write(a.contenuto.data(), static_cast<std::streamsize>(a.contenuto.size()));
        // Closing inside the loop puts the flush of the stream's buffer into the measured time,
        // and lets the check below see a write that fails only then.
        f.close();
        if (!f) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.contenuto.size()));
}
BENCHMARK(BM_ScritturaStream)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

// The save without its sync: the archive composed piece by piece into a
// buffered stream, as the save writes its temporary file, without the
// temporary file's sync and rename.
void BM_SalvaSenzaSync(benchmark::State& state) {
    Ambiente& a = Amb();
    const std::string percorso = (a.cartella / "senza_sync.vtr").string();
    for (auto _ : state) {
        std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
        const Esito e = ComponiArchivioSu([&](std::string_view pezzo) {
            f.write(pezzo.data(), static_cast<std::streamsize>(pezzo.size()));
            // Hands the stream's state back after each piece, so a failed write is reported to the
            // composition as a refused piece.
            return static_cast<bool>(f);
        });
        f.close();
        // Both checks are needed: e covers the composition, f also the last buffered bytes, which
        // may fail only at the close above.
        if (!e || !f) state.SkipWithError("composition or write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.contenuto.size()));
}
BENCHMARK(BM_SalvaSenzaSync)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

// Reads the file at the path saved by the setup, so it does not depend on the save benchmarks
// having run. The outcome object is new in each iteration, and no earlier result can pass for the
// current one.
void BM_CaricaArchivio(benchmark::State& state) {
    Ambiente& a = Amb();
    for (auto _ : state) {
        EsitoArchivio esito;
        LeggiArchivio(a.archivio, esito);
        if (!esito.Completo()) state.SkipWithError(esito.messaggio.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.contenuto.size()));
}
BENCHMARK(BM_CaricaArchivio)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterazioni(3));

}  // namespace

// Expands to the definition of main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
