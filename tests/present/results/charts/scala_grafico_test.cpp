// Writing a report leaves the graph area's chart scale as it was: the
// report's governing values are its own.
#include <gtest/gtest.h>

#include "report/relazione.h"
#include "tests/report/pile_fixture.h"
#include "present/window/stato_finestra.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"

namespace vantora {
namespace {

TEST(ScalaGrafico, DopoLaRelazioneComePrima) {
    test::LavoroPali lavoro;
    for (const Integer gravose : {0, 1}) {
        Imp.RelSoloGravose = gravose;
        grafici::ScalaGrafico() = grafici::StatoScalaGrafico{};
        grafici::ScalaGrafico().MaxRapportoGrafico = 0.75f;
        grafici::ScalaGrafico().MaxCedimentoPalo = 3.5f;
        grafici::ScalaGrafico().CmbMaxCedimentoPalo = 2;
        ui::StatoFinestra().TipoVista = 23;  // the ratio chart of the piles
        grafici::ScalaGraficiPali(2);        // of the second pile element
        const grafici::StatoScalaGrafico prima = grafici::ScalaGrafico();
        const std::string documento = RelPali();
        ASSERT_NE(documento.find("CEDIMENTI PER FONDAZIONI PROFONDE"), std::string::npos);
        EXPECT_EQ(grafici::ScalaGrafico(), prima);
    }
    ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
}

}  // namespace
}  // namespace vantora
