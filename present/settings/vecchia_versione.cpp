#include "present/settings/vecchia_versione.h"

#include "core/numtext.h"

namespace vantora::ui {

std::string MessaggioVecchiaVersione() {
    return "Il file \xC3\xA8 stato prodotto da una vecchia versione del programma.\n"
           "Per continuare e necessario specificare la normativa da utilizzare per i calcoli.";
}

std::string DidascaliaDuttilita(int classe) {
    switch (classe) {
        case 0: return "Classe di duttilit\xC3\xA0 alta";
        case 1: return "Classe di duttilit\xC3\xA0 bassa";
        default: return "Struttura non dissipativa";
    }
}

Single GammaRDClasse(int classe) {
    if (classe == 0) return 1.3f;
    if (classe == 1) return 1.1f;
    return 1.0f;
}

std::string TestoGammaRDClasse(int classe) { return FormattaNumero(GammaRDClasse(classe), 2); }

SceltaNormativa SceltaDaControlli(bool dm96, Long classe, const std::string& testoGammaRD, bool confermata) {
    SceltaNormativa s;
    s.GammaRD = ValoreNumerico(testoGammaRD);
    s.Normativa = dm96 ? 0 : 4;
    s.ClasseDuttilita = classe;
    s.Confermata = confermata;
    return s;
}

}  // namespace vantora::ui
