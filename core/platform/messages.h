// Messages to the user. The core shows nothing itself: it hands each message
// to the interface set by the host (message boxes in the desktop program,
// standard error in the command-line tool, a recorder in tests).
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace vantora {

enum class Icona { Nessuna, Informazione, Avviso, Critico, Domanda };
enum class Pulsanti { Ok, OkAnnulla, SiNo, SiNoAnnulla };
enum class Risposta { Ok, Annulla, Si, No };

struct Messaggio {
    std::string testo;
    std::string titolo;
    Icona icona = Icona::Nessuna;
    Pulsanti pulsanti = Pulsanti::Ok;
};

class InterfacciaMessaggi {
public:
    virtual ~InterfacciaMessaggi() = default;
    virtual Risposta Mostra(const Messaggio& m) = 0;
};

// A message text's line breaks (CR, CR LF or LF) as plain newlines, for a
// terminal or a file.
std::string RigheDaTerminale(const std::string& testo);

// Writes every message to standard error (text, then title and icon) and
// answers with the default button: Ok, Si for Yes/No questions, No for
// Yes/No/Cancel questions (written "-> No" on the next line).
class MessaggiSuStderr : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio& m) override;
};

// Keeps every message; answers with the scripted replies in order, then,
// once they are used up, with the fixed reply. For tests.
class RegistroMessaggi : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio& m) override {
        messaggi.push_back(m);
        if (risposte.empty()) return risposta;
        const Risposta r = risposte.front();
        risposte.pop_front();
        return r;
    }
    std::vector<Messaggio> messaggi;
    std::deque<Risposta> risposte;
    Risposta risposta = Risposta::Ok;
};

// The interface in use; standard error until the host sets another.
InterfacciaMessaggi& Messaggi();
void ImpostaMessaggi(InterfacciaMessaggi* interfaccia);

// Shorthand: shows a message through the interface in use.
Risposta MostraMessaggio(const std::string& testo, const std::string& titolo, Icona icona,
                         Pulsanti pulsanti = Pulsanti::Ok);

}  // namespace vantora
