-- Closes the login row that ap_LoginKontrolNew opened (BAGLANTIID).
-- PARAM @ID int
UPDATE tb_baglanti SET CIKIS_ZAMANI = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE BAGLANTIID = @ID AND CIKIS_ZAMANI IS NULL;
