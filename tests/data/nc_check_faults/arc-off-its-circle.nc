(The end lies 0.002 off the circle of the centre words)
G90
G00 X0.0 Y0.0
G01 Z-1.0F100
G03 X10.002 Y0.0 I5.0 J0.0
M30
