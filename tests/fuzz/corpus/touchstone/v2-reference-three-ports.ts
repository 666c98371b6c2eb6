[Version] 2.0
# MHz S RI R 50
[Number of Ports] 3
[Reference] 50 75
 100
[Number of Frequencies] 2
[Matrix Format] Full
[Network Data]
1 0.1 0 0.2 0 0.3 0
0.4 0 0.5 0 0.6 0
0.7 0 0.8 0 0.9 0
2 0.1 1 0.2 1 0.3 1
0.4 1 0.5 1 0.6 1
0.7 1 0.8 1 0.9 1
[End]
