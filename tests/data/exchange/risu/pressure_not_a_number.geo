//Versione
 1 
//Numero di Cmb valide per K winkler
 3 
//Cmb di calcolo K winkler (n. 3 - SLE rare)
 2 
//index  CmbWinkOK(index)
 0             2 
 1             3 
 2             5 
 1 
//Dati fondazioni superficiali
//Numero di elementi sup.
 2 
//Elemento TRV
 1 
//index  Car. Netto medio  Ced. medio
 0            -0.60000      -1.25000
 1            abc           -1.50000
 2            -0.90000      -1.80000
//Elemento PLN
 2 
//index  Car. Netto medio  Ced. medio
 0            -1.50000      -3.50000
 1            -1.60000      -3.80000
 2            -1.70000      -4.10000
 1 
//Dati fondazioni profonde
//Numero di elementi prof.
 2 
//Elemento 30  -  Palo singolo
 3 
//index  Car. Netto medio  Ced. medio
 2            -12000.00000  0.5000000000
 3            -15000.00000  -1000.0000000000
 5            -9000.50000   0.7250000000
//Elemento 40  -  Plinto su due pali
 4 
//index  Car. Netto medio  Ced. medio
 2            -7000.00000   -1000.0000000000
 3            -5000.00000   0.4000000000
 5            0.00000       0.3250000000
