#include "shallow/bearing/context.h"

#include "core/model.h"
#include "core/settings.h"

namespace vantora {

ImpostazioniPortanza ImpostazioniPortanza::Correnti() {
    const Impostazioni& imp = vantora::Imp;
    const Modello& mod = Mod;
    ImpostazioniPortanza s;
    s.TeoriaPortanza = imp.TeoriaPortanza;
    s.TeoriaRoccia = imp.TeoriaRoccia;
    s.FattoriAttivi = imp.FattoriAttivi;
    s.Alfa1Hansen = imp.Alfa1Hansen;
    s.Alfa2Hansen = imp.Alfa2Hansen;
    s.CoeffCa = imp.CoeffCa;
    s.CoeffDelta = imp.CoeffDelta;
    s.RiduzioneBasePlatea = imp.RiduzioneBasePlatea;
    s.RiduzioneLunghezzaPlatea = imp.RiduzioneLunghezzaPlatea;
    s.FrazioneSpintaPassiva = imp.FrazioneSpintaPassiva;
    s.CoeffResistenzaLaterale = imp.CoeffResistenzaLaterale;
    s.M2TanFiStatico = imp.M2TanFiStatico;
    s.M2CStatico = imp.M2CStatico;
    s.M2CuStatico = imp.M2CuStatico;
    s.M2TanFiSismico = imp.M2TanFiSismico;
    s.M2CSismico = imp.M2CSismico;
    s.M2CuSismico = imp.M2CuSismico;
    s.Normativa = mod.Normativa;
    s.ModoInterazione = mod.ModoInterazione;
    s.KhModello = imp.KhModello;
    s.EffettiInerziali = imp.EffettiInerziali;
    return s;
}

}  // namespace vantora
