// Closing the program: the questions of each launch mode, the files handed
// back to the structural program and the offer to save the project. One
// routine serves the main window's close and the batch tool's --exit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/save.h"
#include "core/services.h"
#include "exchange/risu_geo.h"
#include "exchange/stra_geo.h"

namespace vantora {

// The writers of the hand-back files (the exchange writers unless a test
// replaces them). Each returns its outcome; a failure not yet shown is shown
// by the exit.
struct ScrittoriUscita {
    std::function<Esito()> StraGeo;
    std::function<Esito(const std::string& percorso)> WinkGeo;
    std::function<Esito(const std::string& percorso)> VeriGeo;
    std::function<EsitoRisuGeo()> RisuGeo;
};
ScrittoriUscita ScrittoriDiScambio();

// The question of launch modes 2 and 4, and of launch mode 3 with its
// buttons (Yes/No/Cancel, or OK/Cancel when elements are present and no
// bearing check was done). Italian in every language; lines joined by CR.
std::string DomandaUscitaWinkler();
struct DomandaVerifiche {
    std::string testo;
    bool soloOk = false;  // OK/Cancel
};
DomandaVerifiche DomandaUscitaVerifiche();
// The offer of launch mode 3 to keep the results in a project archive.
std::string TestoOffertaArchivio();

// The message of the exit of launch modes 2 to 4 for a job whose launch
// files were not read whole (LavoroIncompleto, app/startup.h): nothing was
// handed back, each file not read whole with the reader's message (its
// line). In the program's language.
std::string TestoNessunaConsegna();

// True in launch modes 2 and 4 with shallow elements when the last shallow
// Winkler run was the settlement-based one and found no mean settlements
// (Ris.WinklerSupSenzaMedie, FlagWinklerSup 0): the exit then writes no
// "wink.geo", which would give the foundation zero springs, and says why
// (TestoWinklerNonConsegnato).
bool WinklerSenzaMedieNonConsegnato();
// Why "wink.geo" was not written, naming the file and the missing
// "RISU.GEO", in the program's language.
std::string TestoWinklerNonConsegnato();
// That the settlement-based shallow Winkler run found no "RISU.GEO" means
// and computed nothing, naming the file, in the program's language.
std::string TestoWinklerSenzaMedie();

// In launch modes 2 and 4: when "wink.geo" would hand back springs that no
// run computed (shallow elements present and their Winkler calculation not
// run, or run without computing any of them or some of them; the same for
// the pile elements), what those springs are, naming the file and every
// element, in the program's language; empty otherwise. The exit question
// names the same elements, ten at most of each kind, and says that they go
// back with zero constants (ElementiConCostantiNonCalcolate,
// exchange/wink_geo.h).
std::string TestoMolleNonCalcolate();

// Why the exit hands nothing back after every stratigraphy of the job was
// taken away: TestoStraGeoSenzaStratigrafie (exchange/stra_geo.h).

// Asks what the launch mode asks at exit, writes the hand-back files and
// saves the project when the user wants it. True: the program may close.
// False: it stays as it was (Cancel), or a writer failed, or the save asked
// for did not write the archive (its dialog cancelled, the damaged file not
// replaced, the write failed; the messages shown): the close is cancelled
// so that nothing is lost.
// Launch mode 0 asks "Vuoi salvare prima di uscire?" when a job is loaded;
// Yes closes only once the archive is written. Launch mode 3's offer of a
// project archive answered Yes and not saved still writes "RISU.GEO" when
// settlement results exist (the hand-back is whole), then stays open.
// Launch mode 3 with settlement results and no combination valid for
// Winkler constants writes no "RISU.GEO" (an existing one stays): the rest
// of the hand-back goes in place, TestoRisuGeoNienteDaScrivere is shown and
// the hand-back is short (ConsegnaIncompleta). Launch mode 3 answered Yes
// without settlement results writes no "RISU.GEO" either: one already there
// (RisuGeoPresente, of an earlier run) stays as it was, and
// TestoRisuGeoPrecedente is shown; the hand-back is not short for it.
// Launch mode 1 (the stratigraphy editor's own exit) asks nothing here.
// Launch modes 2 to 4 with a job loaded in part ask nothing either: they
// write nothing, leave the exchange folder as it was, show
// TestoNessunaConsegna once and let the program close. Launch modes 2 and 4
// with WinklerSenzaMedieNonConsegnato: on Yes "stra.geo" is written, not
// "wink.geo"; TestoWinklerNonConsegnato is shown and the program may close.
bool UscitaProgramma(DialogoSalvaArchivio& dialogo, const ScrittoriUscita& scrittori = ScrittoriDiScambio());

// The files that UscitaProgramma may hand back in this launch mode, for a
// check before the work that produces them (vantora-calc --exit checks them
// before its first run): launch mode 1 "stra.geo"; launch modes 2 and 4
// "stra.geo" (a job loaded) and "wink.geo"; launch mode 3 "stra.geo" (a job
// loaded) and "veri.geo" when the exit's question can be answered Yes
// (`conPortanza`: bearing results there by then, or no element) and
// "RISU.GEO" when `conCedimenti` (settlement results there by then). None
// in launch mode 0, nor for a job loaded in part (nothing is handed back).
std::vector<std::string> FileDellaConsegna(bool conPortanza, bool conCedimenti);

// True when the last UscitaProgramma let the program close having handed
// back less than the structural program expects of the launch mode: nothing
// for a job loaded in part (modes 2 to 4), or, answered Yes, "stra.geo"
// without "wink.geo" (WinklerSenzaMedieNonConsegnato), or a "wink.geo" with
// zero springs that no run computed (TestoMolleNonCalcolate), or settlement
// results without "RISU.GEO" (no combination valid for Winkler constants).
// The desktop program then ends with status 1, as vantora-calc --exit does. An answer No
// hands back nothing by the user's choice: false.
bool ConsegnaIncompleta();

}  // namespace vantora
