[Version] 2.0
# GHz S MA
[Number of Ports] 4
[Two-Port Data Order] 12_21
[Reference] 50 50 75 75
[Matrix Format] Lower
[Network Data]
1 0.1 10
0.2 20 0.3 30
0.4 40 0.5 50 0.6 60
0.7 70 0.8 80 0.9 90 0.95 -10
2 0.1 10
0.2 20 0.3 30
0.4 40 0.5 50 0.6 60
0.7 70 0.8 80 0.9 90 0.95 -10
[End]
