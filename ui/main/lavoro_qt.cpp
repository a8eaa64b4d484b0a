/*
 * Fills the table returned by Altre() with functions that run the project operations and open the
 * dialogs, and registers the file chooser and the busy pointer used during long writes. Each entry
 * builds its helper objects when called and asks `proprietario` for the parent window only then,
 * so connecting creates no window. ScollegaLavoro must run while whatever `proprietario` refers to
 * still exists.
 */
#include "ui/main/lavoro_qt.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/lavoro.h"
#include "app/salva_archivio.h"
#include "app/uscita.h"
#include "core/platform/file_dialog.h"
#include "core/progress.h"
#include "present/window/altre_finestre.h"
#include "ui/main/calcola.h"
#include "ui/widgets/cursore_occupato.h"
#include "ui/widgets/dialogo_file_qt.h"
#include "present/window/esegui.h"
#include "ui/main/info.h"
#include "ui/main/manuale.h"
#include "ui/editors/vantora_form4.h"

namespace vantora::ui {

using widgets::DialogoFileQt;

namespace {

// The toolkit's dialog, owned by the main window of the moment.
class SceltaDellaFinestra : public SceltaFile {
public:
    explicit SceltaDellaFinestra(std::function<QWidget*()> proprietario) : proprietario_(std::move(proprietario)) {}
    std::optional<std::string> Scegli(const RichiestaFile& r) override {
        // A new dialog for each request, so the parent is the window current at that moment; an
        // empty function gives a dialog without a parent.
        DialogoFileQt d(proprietario_ ? proprietario_() : nullptr);
        return d.Scegli(r);
    }

private:
    std::function<QWidget*()> proprietario_;
};

std::unique_ptr<SceltaDellaFinestra> g_scelta;

// Long writes (the exit's hand-back files, the project archive) under the
// busy pointer; the question answered before them is off the screen first.
class PuntatoreOccupato : public InterfacciaLavoroLungo {
public:
    // A second start without an end replaces the cursor object instead of nesting, so one Finisci
    // is enough; Finisci without a start does nothing.
    void Inizia(const std::string&) override { cursore_.emplace(); }
    void Finisci() override { cursore_.reset(); }

private:
    std::optional<widgets::CursoreOccupato> cursore_;
};

PuntatoreOccupato g_occupato;

}  // namespace

void CollegaLavoro(std::function<QWidget*()> proprietario) {
    g_scelta = std::make_unique<SceltaDellaFinestra>(proprietario);
    // Only a raw pointer is handed over; g_scelta keeps the ownership and must outlive the
    // registration.
    ImpostaSceltaFile(g_scelta.get());
    ImpostaLavoroLungo(&g_occupato);

    AltreFinestre& a = Altre();
    a.PrimaDiAprire = [] {
        DialogoSalvaProgetto dialogo;
        return PrimaDiAprire(dialogo);
    };
    a.CaricaLavoro = [] {
        VistaLavoro vista;
        // Looks the entry up when the view is needed, so one assigned after this call is still
        // used.
        vista.VistaEstesa = [] { Altre().VistaEstesa(); };
        (void)CaricaLavoro(vista);
    };
    a.SalvaLavoro = [](Integer modo) {
        DialogoSalvaProgetto dialogo;
        (void)SalvaLavoro(modo, dialogo);
    };
    a.Uscita = [] {
        DialogoSalvaProgetto dialogo;
        return UscitaProgramma(dialogo);
    };
    a.MostraFrmCalcola = [proprietario](Integer tipo) {
        FrmCalcola::Mostra(tipo, proprietario ? proprietario() : nullptr);
    };
    a.MostraInfoFrm = [proprietario] { InfoFrm::Mostra(proprietario ? proprietario() : nullptr); };
    a.ApriManuale = [] { ApriManuale(); };
    a.MostraVantoraForm4 = [proprietario] { VantoraForm4::Mostra(proprietario ? proprietario() : nullptr); };
    Azioni().TitoloDialogoFile = [](const std::string& titolo) { DialogoComune().Titolo = titolo; };
}

void ScollegaLavoro() {
    // A freshly built table supplies the defaults. Only these eight entries are put back; others,
    // such as VistaEstesa, keep their value.
    const AltreFinestre predefinite;
    AltreFinestre& a = Altre();
    a.PrimaDiAprire = predefinite.PrimaDiAprire;
    a.CaricaLavoro = predefinite.CaricaLavoro;
    a.SalvaLavoro = predefinite.SalvaLavoro;
    a.Uscita = predefinite.Uscita;
    a.MostraFrmCalcola = predefinite.MostraFrmCalcola;
    a.MostraInfoFrm = predefinite.MostraInfoFrm;
    a.ApriManuale = predefinite.ApriManuale;
    a.MostraVantoraForm4 = predefinite.MostraVantoraForm4;
    // Unregistered before the reset below, which destroys the chooser the pointer refers to.
    ImpostaSceltaFile(nullptr);
    ImpostaLavoroLungo(nullptr);
    g_scelta.reset();
}

// Only a zero status is turned into 1; a status of 3 stays 3 even when the hand-back is
// incomplete.
int EsitoDelProgramma(int esito) { return esito == 0 && ConsegnaIncompleta() ? 1 : esito; }

}  // namespace vantora::ui
