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
1,1,0
600,400,-32000
150000,250000,0
-1.25,-0.55
2,1,1
4432,3288,-23040
708000,980000,0
-1.44,-0.158
3,6,1
2032,1488,-23040
348000,500000,0
-1.116,-0.301
4,2,0
444,296,-23680
111000,185000,0
-0.925,-0.407
5,3,0
396,264,-21120
99000,165000,0
-0.825,-0.363
6,4,0
372,248,-19840
93000,155000,0
-0.775,-0.341
"PLINTI FINE"
"PLATEA"
0,0
"FINE"
