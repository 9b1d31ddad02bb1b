(A boss drawn as an arc of a whole turn, which the pass cuts straight across)
G90
G00 Z10.0
 X20.0 Y-5.0
G01 Z-5.0F200
G01 Y25.0F50
G00 Z10.0
M30
