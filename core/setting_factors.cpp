/*
 * Ties each scalar factor of the settings to its code, its two names, its field and its allowed
 * range, and builds the messages for values outside that range. A check goes from the table
 * through a member pointer to the value and returns a text, empty when the value is fine. Two
 * pieces of state are shared by the process: a flag for a refused calculation, and a list of
 * warnings gathered while reading, which is shown once and then emptied. Readers that may be
 * abandoned hold a scope guard that takes back the warnings added since it was created.
 */
#include "core/setting_factors.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"

namespace vantora {
namespace {

// The range of most rows; the two correlation factors point to their own instead.
constexpr const IntervalloFisico* kP = &kIntervalloFattoreParziale;

// The array size must match the rows: a larger one would compile and leave rows with no code,
// which FattoreDaCodice would still hand to strcmp.
const std::array<FattoreImpostazioni, 30> kFattori{{
    {"R1Portanza", "R1 portanza", "R1 bearing capacity", &Impostazioni::R1Portanza, kP},
    {"R2Portanza", "R2 portanza", "R2 bearing capacity", &Impostazioni::R2Portanza, kP},
    {"R3Portanza", "R3 portanza", "R3 bearing capacity", &Impostazioni::R3Portanza, kP},
    {"R3PortanzaBis", "R3 portanza con effetti inerziali", "R3 bearing capacity with inertial effects",
     &Impostazioni::R3PortanzaBis, kP},
    {"R1Scorrimento", "R1 scorrimento", "R1 sliding resistance", &Impostazioni::R1Scorrimento, kP},
    {"R2Scorrimento", "R2 scorrimento", "R2 sliding resistance", &Impostazioni::R2Scorrimento, kP},
    {"R3Scorrimento", "R3 scorrimento", "R3 sliding resistance", &Impostazioni::R3Scorrimento, kP},
    {"R1PortanzaN2", "R1 portanza (normativa 2)", "R1 bearing capacity (code 2)", &Impostazioni::R1PortanzaN2, kP},
    {"R2PortanzaN2", "R2 portanza (normativa 2)", "R2 bearing capacity (code 2)", &Impostazioni::R2PortanzaN2, kP},
    {"R3PortanzaN2", "R3 portanza (normativa 2)", "R3 bearing capacity (code 2)", &Impostazioni::R3PortanzaN2, kP},
    {"R3PortanzaBisN2", "R3 portanza con effetti inerziali (normativa 2)",
     "R3 bearing capacity with inertial effects (code 2)", &Impostazioni::R3PortanzaBisN2, kP},
    {"R1ScorrimentoN2", "R1 scorrimento (normativa 2)", "R1 sliding resistance (code 2)",
     &Impostazioni::R1ScorrimentoN2, kP},
    {"R2ScorrimentoN2", "R2 scorrimento (normativa 2)", "R2 sliding resistance (code 2)",
     &Impostazioni::R2ScorrimentoN2, kP},
    {"R3ScorrimentoN2", "R3 scorrimento (normativa 2)", "R3 sliding resistance (code 2)",
     &Impostazioni::R3ScorrimentoN2, kP},
    {"FcStatico", "Fc statico", "Fc static", &Impostazioni::FcStatico, kP},
    {"FqStatico", "Fq statico", "Fq static", &Impostazioni::FqStatico, kP},
    {"FgStatico", "Fg statico", "Fg static", &Impostazioni::FgStatico, kP},
    {"FcSismico", "Fc sismico", "Fc seismic", &Impostazioni::FcSismico, kP},
    {"FqSismico", "Fq sismico", "Fq seismic", &Impostazioni::FqSismico, kP},
    {"FgSismico", "Fg sismico", "Fg seismic", &Impostazioni::FgSismico, kP},
    {"M2TanFiStatico", "M2 Tan(FI) statico", "M2 Tan(FI) static", &Impostazioni::M2TanFiStatico, kP},
    {"M2CStatico", "M2 C statico", "M2 C static", &Impostazioni::M2CStatico, kP},
    {"M2CuStatico", "M2 Cu statico", "M2 Cu static", &Impostazioni::M2CuStatico, kP},
    {"M2TanFiSismico", "M2 Tan(FI) sismico", "M2 Tan(FI) seismic", &Impostazioni::M2TanFiSismico, kP},
    {"M2CSismico", "M2 C sismico", "M2 C seismic", &Impostazioni::M2CSismico, kP},
    {"M2CuSismico", "M2 Cu sismico", "M2 Cu seismic", &Impostazioni::M2CuSismico, kP},
    {"CoeffResistenzaLaterale", "coefficiente di resistenza sulle superfici laterali",
     "resistance factor of the side surfaces", &Impostazioni::CoeffResistenzaLaterale, kP},
    {"FattoreCorrelazioneAssiale", "fattore di correlazione xi assiale", "axial correlation factor xi",
     &Impostazioni::FattoreCorrelazioneAssiale, &kIntervalloFattoreCorrelazione},
    {"FattoreCorrelazioneTrasversale", "fattore di correlazione xi trasversale", "transverse correlation factor xi",
     &Impostazioni::FattoreCorrelazioneTrasversale, &kIntervalloFattoreCorrelazione},
    {"FSCaricoApplicatoWinkler", "fattore di sicurezza del carico limite (Winkler)",
     "ultimate load reduction factor (Winkler)", &Impostazioni::FSCaricoApplicatoWinkler, kP},
}};

// Read at each call, so a language change shows in the next text built; warnings already in the
// list keep the language they were written in.
bool Inglese() { return Mod.LinguaInglese != 0; }

const char* NomeColonna(int colonna, bool en) {
    static constexpr const char* it[] = {"", "punta", "laterale", "bulbo", "trazione", "trasversale", "carico critico"};
    static constexpr const char* inglese[] = {"", "tip", "shaft", "bulb", "tension", "transverse", "critical load"};
    if (colonna < 1 || colonna > 6) return "";
    return (en ? inglese : it)[colonna];
}

}  // namespace

// Compares the characters, case included, not the pointers. The result points into the constant
// table, so it stays valid and the caller does not free it; null means a null or unknown code.
const FattoreImpostazioni* FattoreDaCodice(const char* codice) {
    if (codice == nullptr) return nullptr;
    for (const FattoreImpostazioni& f : kFattori)
        if (std::strcmp(f.codice, codice) == 0) return &f;
    return nullptr;
}

std::string NomeFattore(const FattoreImpostazioni& f) { return Inglese() ? f.nomeInglese : f.nome; }

std::string NomeCoeffResistenzaPali(int tabella, int riga, int colonna) {
    const bool en = Inglese();
    // Rows 1..3 are R1..R3 static and 4..6 are R1..R3 seismic. Row 5 gives (5 - 1) % 3 + 1 = 2 and
    // is above 3, so it reads "R2 seismic".
    const int r = (riga - 1) % 3 + 1;
    const bool sismica = riga > 3;
    return (en ? "pile resistance factor, table " : "coefficiente di resistenza dei pali, tabella ") +
           std::to_string(tabella) + ", R" + std::to_string(r) +
           (sismica ? (en ? " seismic, " : " sismico, ") : (en ? " static, " : " statico, ")) +
           NomeColonna(colonna, en);
}

// Rows count from 0 here, unlike the resistance factors above: 0 is static and any other value is
// seismic. Columns still count from 1.
std::string NomeSicurezzaPaliTA(int riga, int colonna) {
    const bool en = Inglese();
    return (en ? "pile safety factor (allowable stresses), " : "coefficiente di sicurezza dei pali (T.A.), ") +
           std::string(riga == 0 ? (en ? "static, " : "statico, ") : (en ? "seismic, " : "sismico, ")) +
           NomeColonna(colonna, en);
}

// An empty result means the value is within range, so callers can test the text itself. The value
// comes from the settings passed in, which lets a copy be checked before it replaces those in use.
std::string FattoreFuoriIntervallo(const FattoreImpostazioni& f, const Impostazioni& imp) {
    const double v = imp.*(f.campo);
    if (NelIntervallo(*f.intervallo, v)) return {};
    return FuoriIntervallo(*f.intervallo, v, NomeFattore(f));
}

namespace {
// Stays true until cleared, so it has to be reset before a calculation whose outcome is to be
// read.
bool calcoloRifiutato = false;
}  // namespace

void SegnalaCalcoloRifiutato() { calcoloRifiutato = true; }
bool CalcoloRifiutato() { return calcoloRifiutato; }
void AzzeraCalcoloRifiutato() { calcoloRifiutato = false; }

// The cause must come without its final full stop, since the added sentence begins with one.
std::string TestoCalcoloNonEseguito(const std::string& causa) {
    return causa + (Inglese() ? ". Correct the factor in the settings: the calculation was not made."
                              : ". Correggere il fattore nelle impostazioni: il calcolo non è stato eseguito.");
}

namespace {
// Built on first use, so a warning can be noted even during the start-up of other static objects.
// Order of arrival is kept, and the guard at the end of the file relies on new entries going last.
std::vector<std::string>& Avvisi() {
    static std::vector<std::string> avvisi;
    return avvisi;
}
}  // namespace

// Only builds the text: the range is not tested here and nothing enters the list until
// NotaAvvisoLettura gets it. The place comes first, so the same factor read from two places gives
// two distinct warnings.
std::string AvvisoFattoreLetto(const std::string& luogo, const IntervalloFisico& intervallo, double valore,
                               const std::string& nome) {
    return luogo + ": " + ValoreFuoriIntervallo(intervallo, valore, nome);
}

// Compares whole texts, so reading the same data again does not repeat a warning. One already in
// the list keeps its old position, and therefore survives when a provisional reading that meets it
// again is dropped.
void NotaAvvisoLettura(const std::string& avviso) {
    std::vector<std::string>& a = Avvisi();
    if (std::find(a.begin(), a.end(), avviso) == a.end()) a.push_back(avviso);
}

const std::vector<std::string>& AvvisiLettura() { return Avvisi(); }

void AzzeraAvvisiLettura() { Avvisi().clear(); }

void MostraAvvisiLettura() {
    std::vector<std::string>& a = Avvisi();
    if (a.empty()) return;
    std::string testo = Inglese() ? "Values read outside their physical range, kept as stored (a calculation "
                                    "that uses one of them is not made until it is corrected: a factor in the "
                                    "settings, a pile material in the element's properties):"
                                  : "Valori letti fuori dai limiti fisici, mantenuti come memorizzati (un calcolo "
                                    "che ne usa uno non viene eseguito finché non è corretto: un fattore nelle "
                                    "impostazioni, il materiale dei pali nelle proprietà dell'elemento):";
    for (const std::string& avviso : a) testo += "\n" + avviso;
    // The text already holds its own copy of the warnings. Emptying the list before the message
    // opens means that a call made while it is on screen finds nothing to show twice.
    a.clear();
    MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
}

// Works on the list it is given and leaves the shared warnings alone. No refusals give an empty
// text, without the heading.
std::string TestoFattoriMemorizzati(const std::vector<std::string>& rifiuti) {
    if (rifiuti.empty()) return {};
    std::string testo = Inglese() ? "Some factors are outside their physical range, as they were read: correct "
                                    "them before OK."
                                  : "Alcuni fattori sono fuori dai limiti fisici, come sono stati letti: correggerli "
                                    "prima di confermare.";
    for (const std::string& r : rifiuti) testo += "\n" + r;
    return testo;
}

// Remembers only how many warnings there were, not which ones, so entries present before the guard
// must stay in place while it lives.
AvvisiLetturaProvvisori::AvvisiLetturaProvvisori() : inizio_(Avvisi().size()) {}

AvvisiLetturaProvvisori::~AvvisiLetturaProvvisori() {
    std::vector<std::string>& a = Avvisi();
    // Unless confirmed, cuts the list back to its starting length: with 2 warnings at the start
    // and 5 now, the last 3 go. The size test matters when the list was emptied meanwhile, as
    // resize would otherwise fill it with blank warnings.
    if (!confermati_ && a.size() > inizio_) a.resize(inizio_);
}

}  // namespace vantora
