[Version] 2.0
# MHz S RI R 50
[Number of Ports] 3
[Matrix Format] Upper
[Reference] 50 75
25
[Number of Frequencies] 2
[Network Data]
1 0.1 0 0.2 0 0.3 0
0.5 0 0.6 0
0.9 0
2 0.1 0 0.2 0 0.3 0
0.5 0 0.6 0
0.9 0
[Noise Data]
1 1 0 0 0.5
[End]
