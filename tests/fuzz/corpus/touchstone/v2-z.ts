[Version] 2.1
# kHz Z MA R 50
[Number of Ports] 1
[Network Data]
1 150 10
2 25 -80
[End]
[Begin Information]
x
[End Information]
