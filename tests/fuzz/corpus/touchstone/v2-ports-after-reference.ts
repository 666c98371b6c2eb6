[Version] 2.0
# MHz S RI R 50
[Number of Ports] 1
[Reference] 75
[Number of Ports] 2
[Network Data]
1 0.2 0 0 0 0 0 0.2 0
