// Progress of a calculation: the calculation window shows it with a bar and
// lets the user interface breathe once per element; the batch host ignores it.
#pragma once

namespace vantora {

class InterfacciaAvanzamento {
public:
    virtual ~InterfacciaAvanzamento() = default;
    // `fatti` of `totale` units done.
    virtual void Avanza(long fatti, long totale) = 0;
};

// The interface in use; none (nothing shown) until the host sets one.
void ImpostaAvanzamento(InterfacciaAvanzamento* interfaccia);
// Reports progress through the interface in use, if any.
void AvanzamentoCalcolo(long fatti, long totale);

// The element (index in Elementi) a run is computing, noted by the run when
// it starts on it, so that a failure that escapes the run (memory running
// out) can name it; 0 when none was noted since the last reset. With several
// threads it is the element one of them started last.
void NotaElementoInCalcolo(long elemento);
long ElementoInCalcolo();

}  // namespace vantora
