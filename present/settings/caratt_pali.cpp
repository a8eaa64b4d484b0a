/*
 * Moves pile section data between the rows of SezioniPali and the texts of a PannelloPali, and
 * decides whether results computed from those rows still stand. PannelloDaSezione fills the panel
 * and remembers what it showed; AssegnaSezioniPaliVerificate checks an edited panel and hands it
 * to AssegnaSezioniPali, which writes the chosen rows. An IstantaneaCarattPali taken before the
 * edits is what ChiudiCarattPali compares with and what RipristinaSezioniPali puts back. Sections
 * hold diameters and cover in cm while the panel shows mm, so values change by a factor of 10 on
 * each crossing.
 */
#include "present/settings/caratt_pali.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "present/settings/modifica_lavoro.h"
#include "piles/capacity/pile_errors.h"
#include "piles/sections/materials.h"
#include "piles/sections/pile_sections.h"

namespace vantora::ui {

// Indexed by box number, so the empty entry 0 keeps label i, PannelloPali::Testo[i] and
// kTestiInizialiCarattPali[i] in step. DidascaliaCasellaPali collapses the blanks before a label
// goes into a message.
const std::array<const char*, 8> kEtichetteCaselleCarattPali{
    "",
    "F.C. Calcestruzzo                        [-]",
    "F.C. Acciaio Arm.                        [-]",
    "Num. Barre Long.                       [-]",
    "Diam. Armatura Long.             [mm]",
    "Copriferro                                [mm]",
    "Diam. Armatura Trasv.            [mm]",
    "Mom. Res Manuale [daN cm]",
};

const std::array<const char*, 8> kTestiInizialiCarattPali{"", "1.00", "1.00", "8.00", "16.00", "35.00", "10.00", "0.00"};

const std::array<const char*, 4> kIntestazioniGrigliaPali{"n°", "Elem. n°", "Dimensione pali [cm]",
                                                          "Stato di Definizione"};

void MostraErroreCarattPali(const char* tag, int numero) {
    MostraMessaggio(TestoErroreCalcolo(tag, numero), kTitoloErroriPali, Icona::Avviso);
}

// Entry i of the list is row i of the concrete table, so a selected index can be stored as it is
// in SezionePalo::Calcestruzzo.
std::vector<std::string> NomiCalcestruzziPali() {
    std::vector<std::string> nomi;
    for (Integer i = 0; i < kNumeroCalcestruzzi; ++i) nomi.push_back(DatiCalcestruzzo(i).value().Nome);
    return nomi;
}

std::vector<std::string> NomiAcciaiPali() {
    std::vector<std::string> nomi;
    for (Integer i = 0; i < kNumeroAcciai; ++i) nomi.push_back(DatiAcciaio(i).value().Nome);
    return nomi;
}

// Row 0 is the header, so 18 elements or fewer give 19 rows, while 19 elements give 20.
Long RigheGrigliaPali(Long numeroElementi) { return numeroElementi > 18 ? numeroElementi + 1 : 19; }

std::string TestoDimensionePalo(const SezionePalo& s) {
    std::string t = " L = ";
    t += FormattaNumero(s.Lunghezza, 1);
    t += "   D = ";
    t += FormattaNumero(s.Diametro, 1);
    return t;
}

std::array<std::string, 4> TestiRigaPali(Long k) {
    const SezionePalo& s = SezioniPali[k];
    return {std::to_string(k), std::to_string(s.NumeroElemento), TestoDimensionePalo(s), TestoStatoSezione(s.Stato)};
}

PannelloPali::PannelloPali() {
    // Mostrata stays empty here, so until PannelloDaSezione has run AssegnaSezioniPali reads every
    // box from its text.
    for (std::size_t i = 0; i < Testo.size(); ++i) Testo[i] = kTestiInizialiCarattPali[i];
}

bool PannelloDaSezione(Long k, PannelloPali& p, int& errore) {
    errore = 0;
    // The upper bound is inclusive: row limite() is accepted. The panel has not been touched yet
    // when this returns false.
    if (k < 0 || k > SezioniPali.limite()) return false;
    const SezionePalo& s = SezioniPali[k];
    // Records the error without stopping, so one bad field still lets the remaining controls fill
    // from the row.
    const auto segnala = [&errore] {
        if (errore == 0) errore = kErroreArgomento;
    };
    if (s.Calcestruzzo >= 0 && s.Calcestruzzo < kNumeroCalcestruzzi) {
        p.Calcestruzzo = s.Calcestruzzo;
    } else {
        // -1 stands for no entry selected, so the list does not go on showing the material of the
        // section displayed before.
        p.Calcestruzzo = -1;
        segnala();
    }
    if (s.Acciaio >= 0 && s.Acciaio < kNumeroAcciai) {
        p.Acciaio = s.Acciaio;
    } else {
        p.Acciaio = -1;
        segnala();
    }
    if (s.Esistente == 0 || s.Esistente == 1) {
        p.Esistente = s.Esistente;
    } else {
        p.Esistente = 0;
        segnala();
    }
    p.Testo[1] = FormattaNumero(s.FCCalcestruzzo, 2);
    p.Testo[2] = FormattaNumero(s.FCAcciaio, 2);
    p.Testo[3] = FormattaNumero(s.NumeroBarre, 0);
    // Stored in cm, shown in mm: a bar diameter of 1.6 becomes 16.00.
    p.Testo[4] = FormattaNumero(10.0 * s.DiametroBarre, 2);
    p.Testo[6] = FormattaNumero(10.0 * s.DiametroStaffe, 2);
    p.Testo[5] = FormattaNumero(10.0 * s.Copriferro, 2);
    p.Testo[7] = FormattaNumero(s.MomentoManuale, 3);
    // The section and its texts must be recorded together and after the boxes are filled, because
    // AssegnaSezioniPali compares Testo with TestoMostrato to tell an untouched box from a typed
    // one.
    p.Mostrata = s;
    p.TestoMostrato = p.Testo;
    return true;
}

// Rows are numbered from 1, and isel is passed on unchecked: the functions that write rows test it
// with RigheEsistenti. With tutti set and no pile elements the list is empty, and assigning then
// writes nothing and returns 0.
std::vector<Long> RigheScelteCarattPali(bool tutti, Long isel) {
    std::vector<Long> righe;
    if (tutti) {
        for (Long k = 1; k <= Mod.NumeroElementiPali; ++k) righe.push_back(k);
    } else {
        righe.push_back(isel);
    }
    return righe;
}

namespace {

bool RigheEsistenti(const std::vector<Long>& righe) {
    for (Long k : righe)
        if (k < 0 || k > SezioniPali.limite()) return false;
    return true;
}

}  // namespace

// Rows, bar count and all values are settled before the first write, so an error return leaves
// every section as it was. Material indices and the existing flag are copied from the panel as
// they stand; the range checks on the boxes belong to CampoNonValidoPali.
int AssegnaSezioniPali(const PannelloPali& p, const std::vector<Long>& righe) {
    if (!RigheEsistenti(righe)) return kErroreIndice;
    // std::round takes halves away from zero, so 8.5 gives 9. The range is tested on the double
    // because converting a value that Integer cannot hold is undefined.
    const double barre = std::round(static_cast<double>(ValoreNumerico(p.Testo[3])));
    if (barre < std::numeric_limits<Integer>::min() || barre > std::numeric_limits<Integer>::max())
        return kErroreOverflow;
    // A box still reading what the panel showed gives the shown section's
    // value whole; a box typed is read (the diameters and the cover in mm).
    const auto preso = [&p](std::size_t i, Single SezionePalo::*campo, double scala) -> Single {
        if (p.Mostrata && p.Testo[i] == p.TestoMostrato[i]) return (*p.Mostrata).*campo;
        return static_cast<Single>(ValoreNumerico(p.Testo[i]) / scala);
    };
    const Single fcCalcestruzzo = preso(1, &SezionePalo::FCCalcestruzzo, 1.0);
    const Single fcAcciaio = preso(2, &SezionePalo::FCAcciaio, 1.0);
    const Single diametroBarre = preso(4, &SezionePalo::DiametroBarre, 10.0);
    const Single diametroStaffe = preso(6, &SezionePalo::DiametroStaffe, 10.0);
    const Single copriferro = preso(5, &SezionePalo::Copriferro, 10.0);
    const Single momento = preso(7, &SezionePalo::MomentoManuale, 1.0);
    for (Long k : righe) {
        SezionePalo& s = SezioniPali[k];
        s.Calcestruzzo = p.Calcestruzzo;
        s.Acciaio = p.Acciaio;
        s.Esistente = p.Esistente;
        s.FCCalcestruzzo = fcCalcestruzzo;
        s.FCAcciaio = fcAcciaio;
        s.NumeroBarre = static_cast<Integer>(barre);
        s.DiametroBarre = diametroBarre;
        s.DiametroStaffe = diametroStaffe;
        s.Copriferro = copriferro;
        // A state above 0 is what SezioniPaliCambiate takes as an assigned section when
        // ArmatureDefinite changes.
        s.Stato = kSezioneAssegnata;
        s.MomentoManuale = momento;
    }
    return 0;
}

std::string DidascaliaCasellaPali(int casella) {
    if (casella < 1 || casella > 7) return {};
    // The label without its runs of blanks.
    std::string t;
    for (const char ch : std::string_view(kEtichetteCaselleCarattPali[static_cast<std::size_t>(casella)])) {
        // Skips a blank that follows a blank, so the cover's label comes out as "Copriferro [mm]".
        if (ch == ' ' && !t.empty() && t.back() == ' ') continue;
        t += ch;
    }
    return t;
}

// Returns at the first box refused, testing in the order 1, 2, 3, 4, 6, 7, 5. The cover comes last
// because its limit depends on the diameters of the chosen rows, not on a fixed range.
std::string CampoNonValidoPali(const PannelloPali& p, const std::vector<Long>& righe) {
    const bool en = Mod.LinguaInglese != 0;
    const auto testo = [&p](int i) { return p.Testo[static_cast<std::size_t>(i)]; };
    const auto rifiuta = [&](int i, const IntervalloFisico& intervallo) {
        return CampoNonValido(DidascaliaCasellaPali(i), testo(i), intervallo);
    };
    double v = 0;
    // The confidence factors divide the strengths of an existing material.
    if (p.Esistente != 0)
        for (int i : {1, 2})
            if (!TestoNelIntervallo(testo(i), kIntervalloFattoreConfidenza, v)) return rifiuta(i, kIntervalloFattoreConfidenza);
    // The bar count: a number, rounded as "Assegna" rounds it.
    {
        const std::optional<double> barre = NumeroDigitato(testo(3));
        // The sign is tested before rounding: -0.3 would round to zero and pass as a count of no
        // bars.
        if (!barre || *barre < 0 || !NelIntervallo(kIntervalloNumeroBarre, std::round(*barre)))
            return rifiuta(3, kIntervalloNumeroBarre);
    }
    if (!TestoNelIntervallo(testo(4), kIntervalloDiametroBarre, v)) return rifiuta(4, kIntervalloDiametroBarre);
    if (!TestoNelIntervallo(testo(6), kIntervalloDiametroStaffe, v)) return rifiuta(6, kIntervalloDiametroStaffe);
    if (!TestoNelIntervallo(testo(7), kIntervalloMomentoManuale, v)) return rifiuta(7, kIntervalloMomentoManuale);
    // The cover: from 0 to less than half the diameter of every chosen pile.
    const std::optional<double> copriferro = NumeroDigitato(testo(5));
    // Points at the row in righe whose pile refuses the cover, the narrowest one found, so that
    // the message quotes the tightest limit. It stays null when every examined pile accepts the
    // cover.
    const Long* stretto = nullptr;
    for (const Long& k : righe) {
        if (k < 0 || k > SezioniPali.limite()) continue;
        const double d = SezioniPali[k].Diametro;
        // The box is in mm and the diameter in cm, hence the division. A cover that is not a
        // number never takes this exit, so each existing row then counts as refusing it.
        if (copriferro && CopriferroNelIntervallo(*copriferro / 10.0, d)) continue;
        if (stretto == nullptr || (d > 0 && d < SezioniPali[*stretto].Diametro)) stretto = &k;
    }
    // The direct tests on the value still refuse a word or a negative cover when righe is empty
    // and no pile has been examined.
    if (!copriferro || *copriferro < 0 || !std::isfinite(*copriferro) || stretto != nullptr) {
        std::string ammesso = en ? "allowed from 0" : "ammesso da 0";
        if (stretto != nullptr && SezioniPali[*stretto].Diametro > 0) {
            const SezionePalo& s = SezioniPali[*stretto];
            // Half the diameter turned from cm to mm is d / 2 * 10: a 60 cm pile gives a limit of
            // 300 mm.
            const std::string meta = FormattaNumero(5.0 * s.Diametro, 1);
            ammesso += en ? " to less than " + meta + " mm, half the pile diameter (element n. " +
                                std::to_string(s.NumeroElemento) + ")"
                          : " a meno di " + meta + " mm, metà del diametro del palo (elemento n. " +
                                std::to_string(s.NumeroElemento) + ")";
        } else {
            // Reached when there is no positive diameter to derive an upper limit from, so only
            // the lower bound is quoted.
            ammesso += " mm";
        }
        return CampoNonValido(DidascaliaCasellaPali(5), testo(5), ammesso);
    }
    return {};
}

// The order of checks fixes which outcome the caller sees: a missing row, then a bar count too
// large for Integer, then a box out of range. The first two return an error number with rifiuto
// empty; -1 means that rifiuto holds the text to show.
int AssegnaSezioniPaliVerificate(const PannelloPali& p, const std::vector<Long>& righe, std::string& rifiuto) {
    rifiuto.clear();
    if (!RigheEsistenti(righe)) return kErroreIndice;
    const double barre = std::round(static_cast<double>(ValoreNumerico(p.Testo[3])));
    if (barre < std::numeric_limits<Integer>::min() || barre > std::numeric_limits<Integer>::max())
        return kErroreOverflow;
    rifiuto = CampoNonValidoPali(p, righe);
    if (!rifiuto.empty()) return -1;
    return AssegnaSezioniPali(p, righe);
}

// Material and reinforcement go back to the defaults, while diameter, length and element number
// survive because they describe the pile itself. All rows are checked first, so a missing one
// leaves the others unchanged.
int RimuoviSezioniPali(const std::vector<Long>& righe) {
    if (!RigheEsistenti(righe)) return kErroreIndice;
    const SezionePalo predefinita = SezionePaloDefault();
    for (Long k : righe) {
        SezionePalo& s = SezioniPali[k];
        SezionePalo nuova = predefinita;
        nuova.Diametro = s.Diametro;
        nuova.Lunghezza = s.Lunghezza;
        nuova.NumeroElemento = s.NumeroElemento;
        nuova.Nome = "";
        s = nuova;
    }
    return 0;
}

IstantaneaCarattPali IstantaneaSezioniPali() {
    IstantaneaCarattPali i;
    // Keeps the copy within SezioniPali when the model counts more pile elements than the array
    // has rows. Row k lands at index k - 1 of sezioni, the shift RipristinaSezioniPali undoes.
    const Long n = std::min<Long>(Mod.NumeroElementiPali, SezioniPali.limite());
    for (Long k = 1; k <= n; ++k) i.sezioni.push_back(SezioniPali[k]);
    i.armatureDefinite = Mod.ArmatureDefinite;
    return i;
}

namespace {

// The fields of a section the pile run reads: every one but the name.
bool StessiDatiDiCalcolo(SezionePalo a, SezionePalo b) {
    // The parameters are copies, so blanking both names takes them out of the comparison without
    // changing the stored sections.
    a.Nome = "";
    b.Nome = "";
    return a == b;
}

}  // namespace

bool SezioniPaliCambiate(const IstantaneaCarattPali& prima) {
    const IstantaneaCarattPali ora = IstantaneaSezioniPali();
    // A different number of pile rows counts as a change by itself, and it also keeps the loop
    // below within both vectors.
    if (ora.sezioni.size() != prima.sezioni.size()) return true;
    bool assegnate = false;
    for (std::size_t k = 0; k < ora.sezioni.size(); ++k) {
        if (!StessiDatiDiCalcolo(ora.sezioni[k], prima.sezioni[k])) return true;
        // Reached only when the row matches its earlier state apart from the name, so an assigned
        // section found here was assigned in prima too.
        assegnate = assegnate || ora.sezioni[k].Stato > 0;
    }
    // An assigned section is used only while ArmatureDefinite is 1.
    return assegnate && (ora.armatureDefinite == 1) != (prima.armatureDefinite == 1);
}

std::string TestoAvvisoSezioniPali() {
    const Famiglie pali{Famiglia::PortanzaPali, Famiglia::CedimentiPali};
    return TestoAvvisoModifica(kArmatureMaterialiPali, pali);
}

bool ChiudiCarattPali(const IstantaneaCarattPali& prima, bool perCalcolo) {
    if (!SezioniPaliCambiate(prima)) return false;
    // The pile run reads the sections for its capacity and its settlements.
    const Famiglie pali{Famiglia::PortanzaPali, Famiglia::CedimentiPali};
    // The result is the set of families actually cancelled, so false also covers a change of
    // sections that had no results to cancel. The last argument is false during a pile run, which
    // keeps the warning from showing.
    return !ConfermaModifica(pali, kArmatureMaterialiPali, !perCalcolo).nessuna();
}

void RipristinaSezioniPali(const IstantaneaCarattPali& prima) {
    // The smaller of the two sizes bounds the copy, so neither the snapshot nor SezioniPali is
    // indexed past its end.
    const Long n = std::min<Long>(static_cast<Long>(prima.sezioni.size()), SezioniPali.limite());
    for (Long k = 1; k <= n; ++k) SezioniPali[k] = prima.sezioni[static_cast<std::size_t>(k - 1)];
    Mod.ArmatureDefinite = prima.armatureDefinite;
}

std::string NormalizzaCasellaPali(std::string_view testo, int casella) {
    // A text that is not a number stays as typed, for "Assegna" to refuse:
    // read as 0 it would pass for a real count or cover.
    if (!NumeroDigitato(testo)) return std::string(testo);
    // In box 3 a typed 8.4 becomes 8; in the other boxes 35 becomes 35.000.
    return FormattaNumero(ValoreNumerico(testo), casella == 3 ? 0 : 3);
}

}  // namespace vantora::ui
