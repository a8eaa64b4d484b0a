"VERSIONE 5"
0
0
6
1
1,6
1,6
"Esempio"
"Telaio di travi rovesce, plinti, platea, palo singolo e plinto su 4 pali"
"Unita' di misura: cm, daN, daN/cm2, daN*cm"
"Normativa: NTC 2018"
"Combinazioni: SLU STR, SLV A1, SLD, SLE rara, SLE frequente, SLE quasi permanente"
6,0
2
3,3,1.5,1,0
0.06,0,0,0
1,1,1,1
0,1.1
0
0
"TRAVI FINE"
0
1
0
11,1,0,1200,0,0,0,-50,0,1
0,200,180,0,0,0,0,40,30
0,0,0
0,0,0
0,0
"PLINTI FINE"
"PLATEA"
0,0
"FINE"
