// vantora-calc: the program without windows. It takes the program's own
// command line (nothing, a project archive, or a launch keyword followed by
// the exchange folder), runs the start-up, sends every message to standard
// error and, with --summary, prints what it loaded, one fact a line.
//
//   vantora-calc [--summary] [--run K]... [--log-dir DIR] [--exit]
//                [--save-archive FILE] [--] ARGUMENT...
//
// Exit status: 0 done; 1 a step of the start-up failed, or the start-up found
// nothing to work on (its message is on standard error); 2 bad usage; 3 a
// requested action is not available in this build.
#include <array>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"
#include "core/services.h"
#include "core/startup.h"

namespace {

using namespace vantora;

constexpr int kFatto = 0;
constexpr int kFallito = 1;
constexpr int kUso = 2;
constexpr int kNonDisponibile = 3;

struct Opzioni {
    bool riepilogo = false;
    std::vector<int> calcoli;
    std::string cartellaLog;
    bool uscita = false;
    std::string archivioDaSalvare;
    bool salvaArchivio = false;
    std::vector<std::string> argomenti;
};

int Uso(std::string_view motivo) {
    std::cerr << "vantora-calc: " << motivo << "\n"
              << "usage: vantora-calc [--summary] [--run K]... [--log-dir DIR] [--exit] [--save-archive FILE] "
                 "[--] ARGUMENT...\n"
              << "  ARGUMENT...  the program's command line: nothing, a project archive (.vtr), or\n"
              << "               inter_stra, inter_wink, inter_geot or inter_winkiter followed directly\n"
              << "               by the exchange folder\n"
              << "  --summary    print what the start-up loaded, one fact a line\n"
              << "  --run K      run the calculation of kind K (0 to 6) after the start-up\n"
              << "  --log-dir DIR  folder for the calculation logs\n"
              << "  --exit       hand the results back as the program does at exit\n"
              << "  --save-archive FILE  save the project archive to FILE\n";
    return kUso;
}

// Reads the options; returns the exit status of a bad usage, or -1.
int LeggiOpzioni(int argc, char** argv, Opzioni& o) {
    int i = 1;
    const auto valore = [&](std::string& out) {
        if (i + 1 >= argc) return false;
        out = argv[++i];
        return true;
    };
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a.empty() || a[0] != '-') break;
        if (a == "--summary") {
            o.riepilogo = true;
        } else if (a == "--run") {
            std::string k;
            if (!valore(k)) return Uso("--run needs a calculation kind");
            int n = -1;
            const auto r = std::from_chars(k.data(), k.data() + k.size(), n);
            if (r.ec != std::errc() || r.ptr != k.data() + k.size() || n < 0 || n > 6)
                return Uso("bad calculation kind '" + k + "' (0 to 6)");
            o.calcoli.push_back(n);
        } else if (a == "--log-dir") {
            if (!valore(o.cartellaLog)) return Uso("--log-dir needs a folder");
        } else if (a == "--exit") {
            o.uscita = true;
        } else if (a == "--save-archive") {
            if (!valore(o.archivioDaSalvare)) return Uso("--save-archive needs a file");
            o.salvaArchivio = true;
        } else {
            return Uso("unknown option '" + std::string(a) + "'");
        }
    }
    for (; i < argc; ++i) o.argomenti.emplace_back(argv[i]);
    return -1;
}

const char* NomeFinestra(FinestraIniziale f) {
    switch (f) {
        case FinestraIniziale::Principale: return "principale";
        case FinestraIniziale::EditorStratigrafie: return "stratigrafie";
        case FinestraIniziale::Nessuna: break;
    }
    return "nessuna";
}

void StampaSlot(const char* nome, const std::array<Integer, 16>& slot) {
    std::cout << nome << '=';
    bool primo = true;
    for (std::size_t s = 0; s < slot.size(); ++s) {
        if (slot[s] == 0) continue;
        std::cout << (primo ? "" : " ") << s;
        primo = false;
    }
    std::cout << '\n';
}

void StampaRiepilogo(const StatoAvvio& stato, const std::string& titolo) {
    std::cout << "ModoInterazione=" << Mod.ModoInterazione << '\n'
              << "CartellaScambio=" << Mod.CartellaScambio << '\n'
              << "LinguaInglese=" << Mod.LinguaInglese << '\n'
              << "Normativa=" << Mod.Normativa << '\n';
    StampaSlot("SlotPortanza", Mod.FlagCombPortanza);
    StampaSlot("SlotCedimenti", Mod.FlagCombCedimenti);
    std::cout << "DatiCaricati=" << Mod.DatiCaricati << '\n'
              << "TitoloLavoro=" << Mod.TitoloLavoro << '\n'
              << "Finestra=" << NomeFinestra(stato.finestra) << '\n'
              << "TitoloFinestra=" << titolo << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    Opzioni o;
    if (const int uso = LeggiOpzioni(argc, argv, o); uso >= 0) return uso;

    // No windows here: the window services only take note.
    std::string titolo;
    Serv().MostraFinestraPrincipale = [] {};
    Serv().MostraEditorStratigrafie = [] {};
    Serv().ImpostaTitoloFinestra = [&titolo](const std::string& t) { titolo = t; };

    StatoAvvio stato;
    try {
        stato = Main(RigaComandoDaArgomenti(o.argomenti));
    } catch (const std::exception& e) {
        std::cerr << "vantora-calc: " << e.what() << '\n';
        return kFallito;
    }
    if (o.riepilogo) StampaRiepilogo(stato, titolo);
    if (stato.terminato) return kFallito;

    bool mancante = false;
    for (const int k : o.calcoli) {
        std::cerr << "calculation kind " << k << " is not available\n";
        mancante = true;
    }
    if (o.salvaArchivio) {
        std::cerr << "saving the project archive (--save-archive) is not available\n";
        mancante = true;
    }
    if (o.uscita) {
        std::cerr << "the hand-back at exit (--exit) is not available\n";
        mancante = true;
    }
    if (mancante) return kNonDisponibile;
    return stato.ok() ? kFatto : kFallito;
}
