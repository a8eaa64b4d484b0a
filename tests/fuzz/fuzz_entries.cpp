#include "tests/fuzz/fuzz_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_calculation.h"
#include "app/wiring.h"
#include "archive/archive_outcome.h"
#include "archive/binary_archive.h"
#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/rtf_reader.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "app/startup.h"
#include "core/store.h"
#include "exchange/strat_block.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/pile_run.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"
#include "piles/winkler/winkler_run.h"
#include "shallow/settlement/settlement_run.h"
#include "soils/trn_file.h"

#ifndef VANTORA_ESEMPIO
#error "VANTORA_ESEMPIO must name the example exchange folder"
#endif

namespace vantora::fuzz {
namespace {

namespace fs = std::filesystem;

// Inputs larger than this are not loaded: the readers bound their counts by
// the file's own size, and a fuzzer gains nothing from megabytes.
constexpr std::size_t kDimensioneMassima = 1 << 20;
// The calculations run only on models this small (elements, and combination
// columns of the elements), so that one input stays fast.
constexpr Long kElementiMassimi = 40;
constexpr Long kCombinazioniMassime = 24;

class MessaggiMuti : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio&) override { return Risposta::Ok; }
};

// The process-wide set-up, once: a configuration folder of its own, the
// services wired with no windows, silent messages, one thread per run, and
// a working folder laid out as a job ("<job>_data/geo", "<job>_data/disegni").
struct Ambiente {
    fs::path radice;
    fs::path scambio;
    fs::path disegni;
    std::string straGeo, geotGeo;
    MessaggiMuti muti;

    Ambiente() {
        const char* tmp = std::getenv("TMPDIR");
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::path(tmp != nullptr ? tmp : "/tmp");
        radice = base / ("vantora-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(radice / "config");
        scambio = radice / "Lavoro_data" / "geo";
        disegni = radice / "Lavoro_data" / "disegni";
        fs::create_directories(scambio);
        fs::create_directories(disegni);
        setenv("VANTORA_CONFIG_DIR", (radice / "config").c_str(), 1);
        setenv("HOME", radice.c_str(), 1);
        straGeo = LeggiFileBinario(std::string(VANTORA_ESEMPIO) + "/stra.geo").value_or("");
        geotGeo = LeggiFileBinario(std::string(VANTORA_ESEMPIO) + "/geot.geo").value_or("");

        CollegaTuttiServizi();
        Serv().MostraFinestraPrincipale = [] {};
        Serv().MostraEditorStratigrafie = [] {};
        Serv().MostraEditorStratigrafieModale = [] {};
        Serv().ImpostaTitoloFinestra = [](const std::string&) {};
        if (!Serv().Bordi) Serv().Bordi = [] {};
        CalcoliProgramma()[2] = [] {
            OpzioniCedimenti o;
            o.Thread = 1;
            return CalcolaCedimentiSuperficiali(o);
        };
        ImpostaThreadCalcoloPali(1);
        ImpostaThreadWinklerPali(1);
        ImpostaMessaggi(&muti);
    }
    ~Ambiente() {
        std::error_code ec;
        fs::remove_all(radice, ec);
    }
};

Ambiente& Amb() {
    static Ambiente a;
    return a;
}

void Scrivi(const fs::path& percorso, std::string_view dati) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f.write(dati.data(), static_cast<std::streamsize>(dati.size()));
}

// The exchange folder holding exactly the given files.
void PreparaScambio(std::initializer_list<std::pair<const char*, std::string_view>> file) {
    Ambiente& a = Amb();
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(a.scambio, ec)) fs::remove(voce.path(), ec);
    for (const auto& voce : fs::directory_iterator(a.disegni, ec)) fs::remove(voce.path(), ec);
    for (const auto& [nome, dati] : file) Scrivi(a.scambio / nome, dati);
}

// Nothing of the previous input is left.
void Azzera() {
    Mod = Modello{};
    Imp = Impostazioni{};
    Ris = Risultati{};
    InizializzaDati();
    SvuotaArchivioPali();
    EliminaCurveTrasferimento();
    SezioniPali = {};
    NotaElementoInCalcolo(0);
}

bool ModelloPiccolo() {
    if (Mod.NumElementi < 1 || Mod.NumElementi > kElementiMassimi) return false;
    const Long n = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= n; ++i)
        if (Mod.Elementi[i].NumComb > kCombinazioniMassime) return false;
    return true;
}

// The calculations the model allows, as the calculation window runs them.
void Calcola(std::initializer_list<int> tipi) {
    if (!ModelloPiccolo()) return;
    for (const int k : tipi) {
        try {
            (void)EseguiCalcolo(k);
        } catch (const std::exception&) {
            // A run that fails with its own error: reported by the host.
        }
    }
}

// The start-up with a launch keyword on the exchange folder.
bool Avvia(const std::string& parola) {
    try {
        const StatoAvvio s = Main(parola + Amb().scambio.string() + "/");
        return !s.terminato;
    } catch (const std::exception&) {
        return false;
    }
}

std::string_view Vista(const std::uint8_t* d, std::size_t n) {
    return std::string_view(reinterpret_cast<const char*>(d), n);
}

void GeotConCombinazioni(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({{"stra.geo", Amb().straGeo}, {"geot.geo", Vista(d, n)}});
    if (Avvia("inter_geot")) Calcola({1, 2, 4, 0, 3});
}

void GeotGeometria(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({{"stra.geo", Amb().straGeo}, {"geot.geo", Vista(d, n)}});
    if (Avvia("inter_wink")) Calcola({1, 2, 4, 3});
}

void StraGeo(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({{"stra.geo", Vista(d, n)}, {"geot.geo", Amb().geotGeo}});
    if (Avvia("inter_geot")) Calcola({1, 2, 4});
}

// The stratigraphy archive opened on the loaded example job, then the runs
// on the stratigraphies it brought.
void ArchivioStratigrafie(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({{"stra.geo", Amb().straGeo}, {"geot.geo", Amb().geotGeo}});
    if (!Avvia("inter_geot")) return;
    const fs::path percorso = Amb().scambio / "archivio.str";
    Scrivi(percorso, Vista(d, n));
    try {
        if (ApriFileStratigrafie(percorso.string())) Calcola({1, 2, 4});
    } catch (const std::exception&) {
    }
}

void RisuGeo(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({{"stra.geo", Amb().straGeo}, {"geot.geo", Amb().geotGeo}, {"RISU.GEO", Vista(d, n)}});
    if (Avvia("inter_winkiter")) Calcola({5, 6});
}

void Archivio(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({});
    const fs::path percorso = Amb().scambio / "progetto.vtr";
    Scrivi(percorso, Vista(d, n));
    bool letto = false;
    try {
        const StatoAvvio s = Main(percorso.string());
        letto = !s.terminato && UltimoEsitoArchivio().esito != EsitoLetturaArchivio::Rifiutato;
    } catch (const std::exception&) {
    }
    // An archive carries its stratigraphies and its piles together: the pile
    // runs see both as the file holds them.
    if (letto) Calcola({1, 2, 4, 0, 3});
}

void Pln(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Azzera();
    PreparaScambio({{"stra.geo", Amb().straGeo}, {"geot.geo", Amb().geotGeo}});
    Scrivi(Amb().disegni / "palo.pln", Vista(d, n));
    if (Avvia("inter_geot")) Calcola({4});
}

// The soils database file: decoded and, when taken, encoded again.
void Trn(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    Amb();
    TerreniLetti letti;
    if (TerreniDaByte(Vista(d, n), "fuzz.trn", letti)) (void)ByteFileTerreni(letti.terreni, letti.numero);
}

// A rich text as the report and the log views read it.
class DestinazioneMuta : public DestinazioneRTF {
public:
    void Testo(std::string_view utf8, const FormatoCarattereRTF&) override { byte_ += utf8.size(); }
    void FineParagrafo(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override {}
    void FineDocumento(const FormatoParagrafoRTF&, const FormatoCarattereRTF&) override {}

private:
    std::size_t byte_ = 0;
};

void Rtf(const std::uint8_t* d, std::size_t n) {
    if (n > kDimensioneMassima) return;
    DestinazioneMuta destinazione;
    (void)LeggiRTF(Vista(d, n), destinazione);
}

}  // namespace

const std::vector<Bersaglio>& Bersagli() {
    static const std::vector<Bersaglio> b = {
        {"geot", &GeotConCombinazioni}, {"geot_geometry", &GeotGeometria}, {"stra_geo", &StraGeo},
        {"str", &ArchivioStratigrafie}, {"risu_geo", &RisuGeo},           {"archive", &Archivio},
        {"pln", &Pln},      {"trn", &Trn},
        {"rtf", &Rtf},
    };
    return b;
}

const Bersaglio* TrovaBersaglio(const std::string& nome) {
    for (const Bersaglio& b : Bersagli())
        if (nome == b.nome) return &b;
    return nullptr;
}

}  // namespace vantora::fuzz
