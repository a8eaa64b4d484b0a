// A fault-injecting hook in the layer that replaces files (paths.h, the
// settings file): a test can make the system refuse one write, as a full disk
// or a file-size limit would, and see that nothing is lost.
#pragma once

namespace vantora {

// Test hook: from now, the n-th write of file contents through the file-replacing
// layer (counting each file written, 1 = the next one) fails with the system error
// `errore` (ENOSPC: "No space left on device", EFBIG: "File too large"), once; n <= 0 clears.
void RifiutaEnnesimaScrittura(int n, int errore);
// Writes refused by the hook since the program started.
long ScrittureRifiutate();

namespace interno {
// Called by the file-replacing layer once for each file it starts to write:
// the system error that file's writing must meet (and the refusal counted),
// 0 when it is written as usual.
int ErroreImpostoAlFile();
}  // namespace interno

}  // namespace vantora
