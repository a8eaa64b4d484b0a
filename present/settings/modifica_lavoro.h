// How a window that edits the job is written: one edit copy, one commit path.
//
// Every window that changes the job (the model Mod, the settings Imp) keeps
// to the same four rules, and a new window is written the same way:
//
// 1. One edit copy. The window takes what it edits from the job when it
//    opens and works on that copy: its boxes, and the buttons that fill
//    them (defaults, reloads from the registry, copies), act on the copy
//    only. Where a window must write into the job before Ok (a routine
//    that reads Mod while the window is open), it keeps a CopiaLavoro taken
//    at the opening and puts it back on Annulla and on the close box, so
//    that the job, and the archive saved from it, are byte for byte what
//    they were.
//
// 2. One commit path. On Ok the window writes its copy into the job, then
//    compares the job with what it was at the opening (its own comparison:
//    which result families read a value that changed) and hands the changed
//    families to ConfermaModifica. That clears, among them, the families
//    flagged done, through the one table of families (TabellaFamiglie),
//    shows one warning naming what it cleared (TestoAvvisoModifica, in the
//    window's words: "La variazione delle impostazioni delle fondazioni
//    profonde comporta l'annullamento dei calcoli ... eseguiti") and takes a
//    view of results back to the model. An Ok that changes nothing a run
//    reads clears nothing and says nothing.
//
// 3. A typed text that is not a value is refused when the box is left,
//    naming the box and its range, and the box shows its value again
//    (present/settings/casella_lasciata.h); Ok refuses the same way and
//    commits nothing while a box is at fault.
//
// 4. Annulla and the close box change nothing in the job.
//
// A window therefore needs: its copy (a struct of the values it edits, or
// a CopiaLavoro), a function telling the families a change from the copy
// touches, and an OggettoModifica naming what its user changed.
#pragma once

#include <array>
#include <string>

#include "core/model.h"
#include "core/settings.h"
#include "core/types.h"

namespace vantora::ui {

// --- The result families ------------------------------------------------------

// The results a run flags done, one family a flag of Mod.
enum class Famiglia { PortanzaSup, CedimentiSup, WinklerSup, PortanzaPali, CedimentiPali, WinklerPali };
inline constexpr int kNumeroFamiglie = 6;

// A set of families.
class Famiglie {
public:
    Famiglie() = default;
    Famiglie(std::initializer_list<Famiglia> famiglie) {
        for (Famiglia f : famiglie) con(f);
    }
    Famiglie& con(Famiglia f) {
        presenti_[static_cast<std::size_t>(f)] = true;
        return *this;
    }
    // `f` joins the set when `si`.
    Famiglie& con(Famiglia f, bool si) { return si ? con(f) : *this; }
    bool ha(Famiglia f) const { return presenti_[static_cast<std::size_t>(f)]; }
    bool nessuna() const { return *this == Famiglie{}; }
    Famiglie operator|(const Famiglie& altre) const;
    Famiglie operator&(const Famiglie& altre) const;
    bool operator==(const Famiglie&) const = default;

private:
    std::array<bool, kNumeroFamiglie> presenti_{};
};

// One row of the table: the family, the flag of Mod that marks it done and
// its name in a warning ("dei calcoli " + name + " eseguiti"; in English
// "the cancellation of " + name).
struct RigaFamiglia {
    Famiglia famiglia;
    Long Modello::*flag;
    const char* italiano;
    const char* inglese;
};
// The six families in the order a warning names them.
const std::array<RigaFamiglia, kNumeroFamiglie>& TabellaFamiglie();

// Families read together by a check and named together when they all
// changed: the bearing of both foundations ("di portanza"), their
// settlements ("sui cedimenti"), the pile run's capacity and settlements
// ("di portanza e cedimenti dei pali").
struct GruppoFamiglie {
    Famiglie famiglie;
    const char* italiano;
    const char* inglese;
};
const std::array<GruppoFamiglie, 3>& GruppiFamiglie();

// The families flagged done in Mod.
Famiglie FamiglieEseguite();

// --- The warning ---------------------------------------------------------------

// What the user of a window changed, as the warning names it: "delle
// impostazioni delle fondazioni profonde" / "the deep foundations settings".
struct OggettoModifica {
    const char* italiano;
    const char* inglese;
};
inline constexpr OggettoModifica kImpostazioniProfonde{"delle impostazioni delle fondazioni profonde",
                                                       "the deep foundations settings"};
inline constexpr OggettoModifica kImpostazioniSuperficiali{"delle impostazioni delle fondazioni superficiali",
                                                           "the shallow foundations settings"};
inline constexpr OggettoModifica kCombinazioniSelezionate{"delle combinazioni di calcolo selezionate",
                                                          "the selected combinations"};
inline constexpr OggettoModifica kArmatureMaterialiPali{"delle armature e dei materiali dei pali",
                                                        "the pile reinforcement and materials"};

// The names of the `annullate` families in the warning, in the language in
// use: a group of GruppiFamiglie whose families all `cambiate` and one of
// which is cleared is named by the group's name, the other cleared families
// by their own, in the order of the table, joined "a, b e c" ("a, b and c").
std::string ElencoFamiglie(const Famiglie& annullate, const Famiglie& cambiate);
// "La variazione " + oggetto + " comporta l'annullamento dei calcoli " +
// ElencoFamiglie + " eseguiti"; in English "The variation of " + oggetto +
// " results in the cancellation of " + ElencoFamiglie + ".".
std::string TestoAvvisoModifica(const OggettoModifica& oggetto, const Famiglie& annullate, const Famiglie& cambiate);
std::string TestoAvvisoModifica(const OggettoModifica& oggetto, const Famiglie& annullate);

// --- The commit path -----------------------------------------------------------

// What Ok does with the families a change touches: those flagged done are
// cleared (their flags set to 0), one warning names them, and a view of
// results (StatoFinestra().TipoVista other than 0) goes back to the model
// (AzzeraVideo). With `avvisa` false (a run about to compute them again)
// the flags are cleared without a word and the view is left to the run.
// Returns the cleared families; none, and nothing said, when none of the
// changed families was done.
Famiglie ConfermaModifica(const Famiglie& cambiate, const OggettoModifica& oggetto, bool avvisa = true);

// --- The edit copy of the job ----------------------------------------------------

// The job as a window found it at its opening: the model and the settings.
// Ripristina puts them back as they were, for Annulla and the close box of
// a window that writes into the job before Ok.
class CopiaLavoro {
public:
    CopiaLavoro() : mod_(Mod), imp_(Imp) {}
    const Modello& mod() const { return mod_; }
    const Impostazioni& imp() const { return imp_; }
    void Ripristina() const {
        Mod = mod_;
        Imp = imp_;
    }

private:
    Modello mod_;
    Impostazioni imp_;
};

}  // namespace vantora::ui
