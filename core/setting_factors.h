// The factors among the settings that a calculation divides by, with the
// names the messages give them, checked against their ranges
// (core/physical_ranges.h). The readers of the settings take a factor as it
// was stored, even outside its range, and note a warning that names the
// place and the factor (shown once after the start-up or the opening of a
// project); the runs check the factors they are about to use before they
// start, so that no calculation ever divides by a factor outside its range.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/physical_ranges.h"
#include "core/settings.h"

namespace vantora {

// One scalar factor: the setting's own name (as in the code tables, e.g.
// "R3PortanzaBis"), its names in the messages and its range.
struct FattoreImpostazioni {
    const char* codice;
    const char* nome;
    const char* nomeInglese;
    Single Impostazioni::*campo;
    const IntervalloFisico* intervallo;
};

// The factor of setting `codice` ("R1Portanza", "FcSismico", "M2CuStatico",
// "CoeffResistenzaLaterale", "FattoreCorrelazioneAssiale", ...); nullptr
// for a name that is not a factor.
const FattoreImpostazioni* FattoreDaCodice(const char* codice);

// The factor's name in the program's language (Mod.LinguaInglese).
std::string NomeFattore(const FattoreImpostazioni& f);

// The names of one cell of the pile tables, in the program's language:
// `tabella` 1..4 and `riga` 1..6 (R1, R2, R3 static, then seismic) of
// CoeffResistenzaPali; `riga` 0 static or 1 seismic of SicurezzaPaliTA;
// `colonna` 1..6 (tip, shaft, bulb, tension, transverse, critical load).
std::string NomeCoeffResistenzaPali(int tabella, int riga, int colonna);
std::string NomeSicurezzaPaliTA(int riga, int colonna);

// Empty when the factor of `imp` lies in its range; otherwise why it is
// refused, naming it: "R3 portanza fuori dai limiti fisici (0; ammesso
// oltre 0 fino a 100)".
std::string FattoreFuoriIntervallo(const FattoreImpostazioni& f, const Impostazioni& imp);

// The message of a run that does not start because of a factor: the
// refusal `causa`, then what to do, in the program's language.
std::string TestoCalcoloNonEseguito(const std::string& causa);

// A run that did not start because of a factor says so here, so that a
// batch caller can tell it from a run that finished (the run's log and
// message say which factor). EseguiCalcolo clears it before each run.
void SegnalaCalcoloRifiutato();
bool CalcoloRifiutato();
void AzzeraCalcoloRifiutato();

// --- Factors read outside their range ---------------------------------------

// The warning of a factor read outside its range at `luogo` (the file and
// the line, or the registry value and the field, as the reader names them):
// "File stra.geo, riga 12: Fc statico = 0 fuori dai limiti fisici (ammesso
// oltre 0 fino a 100)".
std::string AvvisoFattoreLetto(const std::string& luogo, const IntervalloFisico& intervallo, double valore,
                               const std::string& nome);

// The warnings noted by the readers since they were last shown or cleared,
// in the order noted. A warning equal to one already noted is not noted
// again (the start-up may read the registry twice).
void NotaAvvisoLettura(const std::string& avviso);
const std::vector<std::string>& AvvisiLettura();
void AzzeraAvvisiLettura();
// Shows the noted warnings in one message (title "Attenzione!" or
// "Warning!", warning icon) and clears them; nothing when there are none.
void MostraAvvisiLettura();

// The warning of a settings dialog that opens on factors outside their
// range: a heading and then, one a line, the refusal of each box as OK
// would give it; empty for no refusal.
std::string TestoFattoriMemorizzati(const std::vector<std::string>& rifiuti);

// The warnings of one reading: those noted while it lives are dropped when
// it ends without Conferma (the reading failed and its settings were put
// back).
class AvvisiLetturaProvvisori {
public:
    AvvisiLetturaProvvisori();
    ~AvvisiLetturaProvvisori();
    AvvisiLetturaProvvisori(const AvvisiLetturaProvvisori&) = delete;
    AvvisiLetturaProvvisori& operator=(const AvvisiLetturaProvvisori&) = delete;
    void Conferma() { confermati_ = true; }

private:
    std::size_t inizio_;
    bool confermati_ = false;
};

}  // namespace vantora
