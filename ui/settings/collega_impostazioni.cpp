#include "ui/settings/collega_impostazioni.h"

#include <memory>

#include "ui/main/altre_finestre.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_vecchia_vers.h"
#include "ui/settings/vantora_form2.h"
#include "ui/settings/frm_set_profonde.h"

namespace vantora::ui {

void CollegaImpostazioni(std::function<QWidget*()> proprietario) {
    // One line per dialog.
    Altre().MostraFrmComb = [proprietario] { FrmComb::Mostra(proprietario()); };
    Altre().CaricaLavoro = [carica = Altre().CaricaLavoro] {
        if (carica) carica();
        FrmComb::LavoroCaricato();
    };
    Altre().MostraFrmPrefGen = [proprietario] { FrmPrefGen::Mostra(proprietario()); };
    static std::unique_ptr<DialogoVecchiaVersioneQt> vecchiaVersione;
    vecchiaVersione = std::make_unique<DialogoVecchiaVersioneQt>(proprietario);
    ImpostaDialogoVecchiaVersione(vecchiaVersione.get());
    Altre().MostraVantoraForm2 = [proprietario] { VantoraForm2::Mostra(proprietario()); };
    Altre().MostraFrmSetProfonde = [proprietario] { FrmSetProfonde::Mostra(proprietario()); };
}

}  // namespace vantora::ui
