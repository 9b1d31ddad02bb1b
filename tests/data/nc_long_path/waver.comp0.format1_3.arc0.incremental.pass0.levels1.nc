(L 1/R 2  = 0   )
(CUTTER  R = 5.000  L = 0.00)
(AROUND    = 1   PITCH = 5.000)
(ZCOUNT    = 1   ZPICK = 1.500  TYPE = 0)
(DATA MESSAGE)
M03
G91

N1
G00
 X-5.0
 Z-140.0
G01 Z-15.0F200
 X5.0F50
 X35.0
G00 Z155.0
 X-35.0
M05
M30
%
(ORG SH   X= 0.000000    Y=0.000000 )
(START P  X= 0.000  Y=0.000  Z=150.000)
(Length=10.000 MM)
(Time=12.00 sec)
