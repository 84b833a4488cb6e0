[playlist]
NumberOfEntries=2
File1=one.mp3
Title1=One
File2=C:\two.mp3
Length2=-1
Version=2
