#include "core/platform/messages.h"

#include <iostream>

#include "core/model.h"

namespace vantora {
namespace {

MessaggiSuStderr g_stderr;
InterfacciaMessaggi* g_corrente = &g_stderr;

// The kind of the message, as its icon says it, in the session's language.
const char* NomeIcona(Icona i) {
    const bool inglese = Mod.LinguaInglese != 0;
    switch (i) {
        case Icona::Informazione: return inglese ? "information" : "informazione";
        case Icona::Avviso: return inglese ? "warning" : "avviso";
        case Icona::Critico: return inglese ? "error" : "errore";
        case Icona::Domanda: return inglese ? "question" : "domanda";
        case Icona::Nessuna: break;
    }
    return "";
}

}  // namespace

std::string RigheDaTerminale(const std::string& testo) {
    std::string righe;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '\r') {
            righe += '\n';
            if (i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
        } else {
            righe += c;
        }
    }
    return righe;
}

Risposta MessaggiSuStderr::Mostra(const Messaggio& m) {
    std::cerr << RigheDaTerminale(m.testo);
    if (!m.titolo.empty() || m.icona != Icona::Nessuna) {
        std::cerr << " [" << m.titolo;
        if (m.icona != Icona::Nessuna) std::cerr << (m.titolo.empty() ? "" : ", ") << NomeIcona(m.icona);
        std::cerr << "]";
    }
    std::cerr << '\n';
    switch (m.pulsanti) {
        case Pulsanti::SiNo: return Risposta::Si;
        case Pulsanti::SiNoAnnulla:
            // A three-way question (go on with a step that needs a window?)
            // is answered No without windows: the calculation goes on without
            // it, never cancelled.
            std::cerr << "-> No\n";
            return Risposta::No;
        case Pulsanti::Ok:
        case Pulsanti::OkAnnulla: break;
    }
    return Risposta::Ok;
}

InterfacciaMessaggi& Messaggi() { return *g_corrente; }

void ImpostaMessaggi(InterfacciaMessaggi* interfaccia) { g_corrente = interfaccia != nullptr ? interfaccia : &g_stderr; }

Risposta MostraMessaggio(const std::string& testo, const std::string& titolo, Icona icona, Pulsanti pulsanti) {
    return Messaggi().Mostra(Messaggio{testo, titolo, icona, pulsanti});
}

}  // namespace vantora
