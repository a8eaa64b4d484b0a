#include "shallow/bearing/context.h"

#include "core/model.h"
#include "core/settings.h"

namespace vantora {

ImpostazioniPortanza ImpostazioniPortanza::Correnti() {
    ImpostazioniPortanza s;
    s.TeoriaPortanza = vantora::Imp.TeoriaPortanza;
    s.TeoriaRoccia = vantora::Imp.TeoriaRoccia;
    s.FattoriAttivi = vantora::Imp.FattoriAttivi;
    s.Alfa1Hansen = vantora::Imp.Alfa1Hansen;
    s.Alfa2Hansen = vantora::Imp.Alfa2Hansen;
    s.CoeffCa = vantora::Imp.CoeffCa;
    s.CoeffDelta = vantora::Imp.CoeffDelta;
    s.RiduzioneBasePlatea = vantora::Imp.RiduzioneBasePlatea;
    s.RiduzioneLunghezzaPlatea = vantora::Imp.RiduzioneLunghezzaPlatea;
    s.FrazioneSpintaPassiva = vantora::Imp.FrazioneSpintaPassiva;
    s.CoeffResistenzaLaterale = vantora::Imp.CoeffResistenzaLaterale;
    s.M2TanFiStatico = vantora::Imp.M2TanFiStatico;
    s.M2CStatico = vantora::Imp.M2CStatico;
    s.M2CuStatico = vantora::Imp.M2CuStatico;
    s.M2TanFiSismico = vantora::Imp.M2TanFiSismico;
    s.M2CSismico = vantora::Imp.M2CSismico;
    s.M2CuSismico = vantora::Imp.M2CuSismico;
    s.Normativa = Mod.Normativa;
    s.ModoInterazione = Mod.ModoInterazione;
    s.KhModello = vantora::Imp.KhModello;
    return s;
}

}  // namespace vantora
